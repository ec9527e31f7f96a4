// One walk through a program with the screen reader listening: the keys of a script sent one
// at a time as X key events, and for each wait what the page was to announce (course-replay's
// news of those frames) beside what the voice said until the next key.
import {existsSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {replayDir} from './replay-news.mjs';
import {ListenedPage, heardAgain, keysyms, listen, matchLines, withoutSignNames, words} from './listen.mjs';

// What the replay says is new at each frame; null where this build's replay has no news
// files (the page's live region is then the reference).
function newsOf(dir, frame) {
  const file = join(dir, `${String(frame).padStart(6, '0')}.news.txt`);
  if (!existsSync(file)) return null;
  return readFileSync(file, 'utf8').split('\n').filter(Boolean).map((l) => l.slice(l.indexOf(': ') + 2));
}

// The steps of a walk: [{token (null for the arrival), frames: [n...]}], from the replay's events.
function stepsOf(events) {
  const steps = [{token: null, frames: []}];
  let frame = 0;
  for (const line of events) {
    const [kind, ...rest] = line.split(' ');
    if (kind === 'frame') steps[steps.length - 1].frames.push(++frame);
    if (kind === 'key') steps.push({token: rest.join(' '), frames: []});
  }
  return steps;
}

// The names Orca's key echo gives a typed character (its English messages).
const kEchoes = {'.': ['dot', 'period', 'point'], '-': ['minus', 'dash', 'hyphen'], ' ': ['space']};

// Walks `script` in `browser`; returns [{token, keyAt, expected, said, lines, firstAt}] for
// the arrival and every key.
export async function walk(desktop, browser, program, script) {
  const {dir, events, cleanup} = replayDir(program, script);
  try {
    const steps = stepsOf(events);
    const out = [];
    // Each key's listening starts where the last one stopped, so that nothing said between
    // the two goes unheard.
    let from = Date.now();
    let previous = [];
    const page = await ListenedPage.open(browser, program);
    for (const [i, step] of steps.entries()) {
      let keyAt = from;
      if (step.token !== null) {
        keyAt = Date.now();
        for (const k of keysyms(step.token)) desktop.key(k);
      }
      const last = step.frames[step.frames.length - 1];
      const at = last ? await page.frame(last) : await page.at();
      const news = step.frames.map((f) => newsOf(dir, f));
      const expected = news.every((n) => n !== null) ? news.flat()
        : at.spoken.split('\n').map((l) => l.trim()).filter(Boolean);
      const typed = step.token !== null && !step.token.startsWith('<') ? step.token : null;
      const all = await listen(desktop, from, typed ? [...expected, typed] : expected,
          {ms: i === steps.length - 1 ? 4000 : 15000});
      from = Date.now();
      // The tab and the finished load are announced by the page's title, which is often its
      // heading: those are the browser's and Orca's own announcements, not a second reading.
      const said = all.filter((s) => !/ page tab\.?\s*$|^\s*Finished loading\b/.test(s.text));
      const heard = said.map((s) => s.text).join('\n');
      const lines = matchLines(expected, heard);
      // When speech of the announcement began: the first message that starts with its first
      // words (the browser's and Orca's own messages come before).
      const opening = expected.length ? words(expected[0]).split(' ').slice(0, 3).join(' ') : null;
      const first = opening ? said.find((s) => words(s.text).startsWith(opening)) : null;
      const echoes = typed ? said.filter((s) => [typed.toLowerCase(), ...(kEchoes[typed] || [])].includes(words(s.text) || s.text.trim().toLowerCase())).length : null;
      const again = heardAgain(previous, expected, heard);
      if (expected.length) previous = expected;
      out.push({token: step.token, keyAt, expected, said, lines, echoes, again, firstAt: first ? first.at : null, frames: step.frames});
    }
    // The page stays open: closing a window's last tab would end the browser. The next walk
    // opens its page before it closes this one.
    return out;
  } finally {
    cleanup();
  }
}

// What went wrong in a walk, as lines for an assertion message; empty when every line was
// heard once and in order, nothing was cut off and every typed character was echoed once.
export function faults(steps) {
  const out = [];
  for (const s of steps) {
    const where = s.token === null ? 'arrival' : `key ${s.token} (frames ${s.frames.join(',')})`;
    for (const l of s.lines) {
      if (l.count !== 1) out.push(`${where}: heard ${l.count} times: ${l.line}`);
      else if (!l.inOrder) out.push(`${where}: out of order: ${l.line}`);
    }
    for (const line of s.again || []) out.push(`${where}: the last announcement heard again: ${line}`);
    for (const said of s.said) if (!said.ended) out.push(`${where}: cut off: ${said.text}`);
    if (s.echoes !== null && s.echoes !== 1) out.push(`${where}: the typed character echoed ${s.echoes} times`);
  }
  return out;
}

// The page at the end of `script` read from the top as a reader's user reads a page: browse
// mode, the caret to the top (its first line is said), then say-all, then from the top again
// line by line; then back to focus mode and ENTER, which must bring the next page whole.
// Returns the layer's lines (course-replay's spoken text of that frame), what say-all and the
// line-by-line reading said and what of the layer each heard, and the same of the next page's
// announcement.
export async function readFromTop(desktop, browser, program, script) {
  const {dir, events, cleanup} = replayDir(program, `${script} <Enter>`);
  let layer;
  let next;
  try {
    const frames = events.filter((e) => e.startsWith('frame ')).length;
    layer = readFileSync(join(dir, `${String(frames - 1).padStart(6, '0')}.spoken.txt`), 'utf8')
        .split('\n').filter(Boolean).map((l) => l.slice(l.indexOf(': ') + 2));
    next = newsOf(dir, frames);
  } finally {
    cleanup();
  }
  await walk(desktop, browser, program, script);
  let from = Date.now();
  const step = async (keys, expected, options) => {
    desktop.key(...keys);
    const said = await listen(desktop, from, expected, options);
    from = Date.now();
    return said.map((s) => s.text).join('\n');
  };
  await step(['Insert+a'], []);
  await step(['ctrl+Home'], [layer[0]]);
  const all = await step(['KP_Add'], layer, {settle: 1000, heard: withoutSignNames});
  // Line by line: from the top, one Down per line of the layer and one more, which must meet
  // the status line after it (Orca: "statusbar"), not the copy.
  let byLine = await step(['ctrl+Home'], [layer[0]]);
  for (const line of [...layer.slice(1), 'statusbar']) byLine += '\n' + await step(['Down'], [line], {heard: withoutSignNames});
  await step(['Insert+a'], []);
  const after = await step(['Return'], next);
  return {
    layer, all, lines: matchLines(layer, withoutSignNames(all)), byLine, byLines: matchLines(layer, withoutSignNames(byLine)),
    after, next: matchLines(next, after),
  };
}
