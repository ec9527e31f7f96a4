// course-replay for a walk, its output kept while the walk runs: with --spoken (the text in
// its spoken form and each frame's news) where the build has it, else with --text.
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

export function replayDir(program, script) {
  const binary = process.env.COURSE_REPLAY;
  if (!binary) throw new Error('COURSE_REPLAY must name the course-replay binary (scripts/test-reader.sh sets it)');
  const dir = mkdtempSync(join(tmpdir(), 'course-reader-replay-'));
  writeFileSync(join(dir, 'keys.txt'), script);
  const out = join(dir, 'out');
  const spoken = spawnSync(binary, ['--spoken', program, join(dir, 'keys.txt'), out]);
  if (spoken.status !== 0) execFileSync(binary, ['--text', program, join(dir, 'keys.txt'), out]);
  const events = readFileSync(join(out, 'events.txt'), 'utf8').trimEnd().split('\n');
  return {dir: out, events, cleanup: () => rmSync(dir, {recursive: true, force: true})};
}
