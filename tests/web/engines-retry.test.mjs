// A test that loses its page to a crash of the browser's page process, or a key press to its
// driver, runs once more, and only those failures do: a second loss, or any other failure,
// fails the test.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

test('a page or a key press lost once: run again and passed; lost twice or failed otherwise: failed, once', () => {
  const fixture = fileURLToPath(new URL('fixtures/lost-page.mjs', import.meta.url));
  // Its own run, not a part of this one's (which node:test's variable would make it).
  const env = {...process.env};
  delete env.NODE_TEST_CONTEXT;
  const run = spawnSync(process.execPath, ['--test-reporter=tap', fixture], {encoding: 'utf8', env});
  assert.equal(run.status, 1, run.stdout + run.stderr);
  assert.match(run.stdout, /^ok 1 - lost once$/m);
  assert.match(run.stdout, /^# the browser lost the page \(POST \/session\/1\/url: invalid session id: .*\); the test runs once more$/m);
  assert.match(run.stdout, /^not ok 2 - lost twice$/m);
  assert.match(run.stdout, /^ok 3 - a key press lost once$/m);
  assert.match(run.stdout, /^# the driver lost a key press \(POST \/session\/1\/actions: unknown error: .*\); the test runs once more$/m);
  assert.match(run.stdout, /^not ok 4 - another failure$/m);
  assert.match(run.stdout, /^runs \{"once":2,"twice":2,"key":2,"other":1\}$/m);
});
