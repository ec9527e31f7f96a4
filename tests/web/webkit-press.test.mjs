// The WebKit driver's answer to its WebDriver server failing a key press with "unknown
// error", against a stand-in session: the press is sent again only when the page's count
// of keydowns says it did not arrive, never twice, and the driver's record of held keys is
// dropped each time so that later presses of the session are not spoiled.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {WebKitPage} from './webkit.mjs';

const kEnter = {key: 'Enter', code: 'Enter', keyCode: 13, text: '\r'};

// A session whose n-th key action (from 0) fails as listed: 'lost' (the key never reached the
// page), 'late' (it did, after the error), 'arrived' (it did, before the error) or 'moved'
// (another document has the focus after it). `counted` is what the page's count says of the
// focus (false: a frame of another origin); after a failure the count's script fails too,
// `countFailures` times.
function stand(failures, {counted = true, countFailures = 0} = {}) {
  const log = [];
  const page = {id: 1, n: 0};
  let actions = 0;
  let late = 0;
  let blind = 0;
  const session = {
    async execute() {
      if (blind > 0) {
        --blind;
        throw new Error('POST /session/1/execute/sync: unknown error: Could not parse script result');
      }
      if (late && --late === 0) page.n += 1;
      return {id: page.id, n: page.n, counted};
    },
    async actions() {
      const fate = failures[actions++];
      log.push('keys');
      if (fate) blind = countFailures;
      if (fate === 'lost') throw new Error('POST /session/1/actions: unknown error: ');
      if (fate === 'late') {
        late = 2;
        throw new Error('POST /session/1/actions: unknown error: ');
      }
      page.n += 1;
      if (fate === 'arrived') throw new Error('POST /session/1/actions: unknown error: ');
      if (fate === 'moved') {
        page.id += 1;
        throw new Error('POST /session/1/actions: unknown error: ');
      }
      if (fate === 'gone') throw new Error('POST /session/1/actions: no such window: ');
    },
    async send(method, path) {
      log.push(`${method} ${path}`);
    },
  };
  const reports = [];
  const webkit = new WebKitPage({session}, null);
  webkit.report = (line) => reports.push(line);
  return {page: webkit, log, keydowns: () => page.n, reports};
}

test('a failed press: sent again only if it did not arrive, the held keys dropped each time', async () => {
  const cases = [
    // what the server did to each try, the key actions sent, and whether the press stands
    {failures: [], sent: 1, releases: 0},
    {failures: ['arrived'], sent: 1, releases: 1},
    {failures: ['late'], sent: 1, releases: 1},
    {failures: ['lost'], sent: 2, releases: 1},
    {failures: ['lost', 'lost'], sent: 2, releases: 2, throws: /unknown error.*cannot tell/},
  ];
  for (const {failures, sent, releases, throws} of cases) {
    const {page, log, keydowns, reports} = stand(failures);
    const pressing = page.press(kEnter);
    if (throws) await assert.rejects(pressing, throws, failures.join());
    else await pressing;
    assert.equal(log.filter((l) => l === 'keys').length, sent, failures.join());
    assert.equal(log.filter((l) => l === 'DELETE /actions').length, releases, failures.join());
    assert.equal(reports.length, releases, `${failures.join()}: each failure in the run's log`);
    if (!throws) assert.equal(keydowns(), 1, `${failures.join()}: the page had the key once`);
  }
});

test('where the count cannot tell, a failed press is given up, not sent again', async () => {
  // The focus in a frame of another origin, which the count cannot see into.
  const blind = stand(['lost'], {counted: false});
  await assert.rejects(blind.page.press(kEnter), /cannot tell/);
  assert.deepEqual(blind.log, ['keys', 'DELETE /actions']);
  // The count's script fails for a moment after the press: read once it answers; never: given up.
  const slow = stand(['lost'], {countFailures: 3});
  await slow.page.press(kEnter);
  assert.deepEqual(slow.log.filter((l) => l === 'keys').length, 2, 'sent again once the count answered');
  const mute = stand(['lost'], {countFailures: Infinity});
  await assert.rejects(mute.page.press(kEnter), /cannot tell/);
  assert.deepEqual(mute.log, ['keys', 'DELETE /actions']);
  // Another document has the focus now.
  const moved = stand(['moved']);
  await assert.rejects(moved.page.press(kEnter), /cannot tell/);
  assert.deepEqual(moved.log, ['keys', 'DELETE /actions']);
  // Typed ahead, the page is not asked first: a failure is given up too.
  const {page, log} = stand([undefined, 'lost']);
  await assert.rejects(page.pressTokens(['<Enter>', '<Enter>', '<Enter>']), /cannot tell/);
  assert.deepEqual(log, ['keys', 'keys', 'DELETE /actions']);
  // Another error is the driver's to report as it is.
  await assert.rejects(stand(['gone']).page.press(kEnter), /no such window/);
});
