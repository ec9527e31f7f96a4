// The keyboard as the course takes it, in every engine: typing and erasing, keys without a
// character, the keypad's decimal key, auto-repeat and typed-ahead keys, the break key, the
// full-screen keys, and the browser's own actions kept out of the way.
import assert from 'node:assert/strict';
import {eachEngine, test} from './engines.mjs';
import {followReplay} from './follow.mjs';
import {sameFrame} from './same-frame.mjs';
import {replay, tokens} from './replay.mjs';
import {gaslaws, heatcap, joinKeys} from './scripts.mjs';

// Every keydown the page saw, and whether the page kept the browser from acting on it. The
// modifiers are left out: W3C key actions press them as keys of their own, which the page
// leaves to the browser.
function recordKeys() {
  window.__keys = [];
  addEventListener('keydown', (e) => {
    if (!['Control', 'Alt', 'Shift', 'Meta'].includes(e.key)) window.__keys.push({key: e.key, prevented: e.defaultPrevented});
  });
}

eachEngine((engine) => {
  test('typing: characters (Cyrillic too), Backspace and Left erase, other keys are ignored', async () => {
    // Tab is left out: it belongs to the browser (it moves the focus on).
    const typing = '1013жЁ <Backspace> <Left> <Up> <F1> <Home> <Delete> <F10> 25 <Enter>';
    const script = joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice, typing);
    const page = await engine.open('gaslaws');
    await page.evaluate(recordKeys);
    await followReplay(page, 'gaslaws', script, {name: `${engine.name}-typing`});
    const keys = await page.evaluate(() => window.__keys);
    assert.equal(keys.length, tokens(script).flatMap((t) => (t.startsWith('<') ? [t] : Array.from(t))).length);
    assert.deepEqual(keys.filter((k) => !k.prevented), [], 'keys the browser acted on');
    await page.close();
  });

  // The W3C key actions of Firefox's and WebKit's drivers have one keypad decimal key, which
  // types "." there: the "," of a Russian layout comes through the DevTools protocol only.
  test('the keypad decimal key gives "." where the layout puts "," on it', async () => {
    const script = joinKeys(gaslaws.kThroughTheory, gaslaws.kRightSet.replace('101325', '2 <Enter> 101325'), '<Enter>');
    const page = await engine.open('gaslaws');
    await followReplay(page, 'gaslaws', script, {
      name: `${engine.name}-keypad-decimal`,
      async deliver(token, p) {
        for (const c of Array.from(token.startsWith('<') ? [token] : token)) {
          if (c === '.') await p.press({key: ',', code: 'NumpadDecimal', keyCode: 110, text: ','});
          else await p.pressToken(c);
        }
      },
    });
    await page.close();
  });

  test('auto-repeated and typed-ahead keys all count, in order', async () => {
    const page = await engine.open('gaslaws');
    // A burst of ENTERs, none waiting for the page: the same frames as one by one.
    const burst = gaslaws.kThroughTheory;
    await page.frame(1);
    await page.pressTokens(tokens(burst));
    // A held key: its repeats type it again. W3C key actions have no auto-repeat; there the
    // four sevens are typed ahead.
    const seven = {key: '7', code: 'Digit7', keyCode: 55, text: '7'};
    if (engine.canPress({...seven, autoRepeat: true})) {
      await page.press(seven);
      for (let i = 0; i < 3; ++i) await page.press({...seven, autoRepeat: true});
    } else {
      await page.pressTokens(['7777']);
    }
    const run = replay('gaslaws', joinKeys(burst, '7777'));
    const last = run.frames.length;
    await page.frame(last);
    for (let n = 1; n <= last; ++n) {
      const message = sameFrame(await page.snapshotRgb(n), run.frames[n - 1], `${engine.name}-typed-ahead-${n}`);
      assert.equal(message, null, message);
    }
    await page.close();
  });

  test('keys typed during a counting pause are kept for after it', async () => {
    const before = joinKeys(heatcap.kTheoryPages, '3 <Enter> 4 <Enter>');
    const during = '4 <Enter> 2 <Enter>';
    const run = replay('heatcap', joinKeys(before, during));
    const page = await engine.open('heatcap');
    await page.frame(1);
    for (const t of tokens(heatcap.kTheoryPages)) await page.pressToken(t);
    await page.frame(5);
    for (const t of tokens('3 <Enter> 4 <Enter>')) await page.pressToken(t);
    assert.equal((await page.frame(9)).state, 'pause');
    for (const t of tokens(during)) await page.pressToken(t);
    // The four keys were there before their prompts: four frames fewer than in the replay.
    const last = run.frames.length - 4;
    assert.equal((await page.frame(last)).state, 'waiting');
    const message = sameFrame(await page.snapshotRgb(last), run.frames[run.frames.length - 1], `${engine.name}-during-pause`);
    assert.equal(message, null, message);
    await page.close();
  });

  // An input method sends each update of the text it composes, then the commit: only the
  // commit counts, once. Chromium composes through its own input method support (DevTools
  // Input.imeSetComposition, Input.insertText); Firefox's and WebKit's drivers have no input
  // method, so there the page gets the events a composing keyboard sends.
  test('composed text reaches the program once, as committed, and the field is emptied', async () => {
    const before = joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice);
    const run = replay('gaslaws', joinKeys(before, '1013 <Enter>'));
    const entry = replay('gaslaws', before).frames.length;  // the first frame of the entry
    const page = await engine.open('gaslaws');
    await page.frame(1);
    await page.pressTokens(tokens(before));
    await page.frame(entry);
    await page.evaluate(() => document.getElementById('typing').focus());
    // Each committed character is a key: one frame each, as in the replay.
    for (const [updates, commit, frame] of [[['1', '10', '101'], '101', entry + 3], [['3'], '3', entry + 4]]) {
      await page.compose(updates, commit);
      await page.frame(frame);
      assert.equal(await page.canvas('frames'), String(frame), `frames after composing ${commit}`);
      const message = sameFrame(await page.canvasRgb(), run.frames[frame - 1], `${engine.name}-composed-${commit}`);
      assert.equal(message, null, message);
      assert.equal(await page.evaluate(() => document.getElementById('typing').value), '', 'the field after the commit');
    }
    await page.pressToken('<Enter>');
    await page.frame(entry + 5);
    assert.equal(await page.canvas('frames'), String(entry + 5));
    const message = sameFrame(await page.snapshotRgb(entry + 5), run.frames[entry + 4], `${engine.name}-composed-answer`);
    assert.equal(message, null, message);
    assert.deepEqual(await page.pageErrors(), []);
    await page.close();
  });

  const kBreakKeys = [
    {name: 'Ctrl+Pause', key: {key: 'Pause', code: 'Pause', keyCode: 19, modifiers: 2}},
    {name: 'Ctrl+Pause reported as Cancel', key: {key: 'Cancel', code: 'Pause', keyCode: 3, modifiers: 2}},
    {name: 'Ctrl+ScrollLock', key: {key: 'ScrollLock', code: 'ScrollLock', keyCode: 145, modifiers: 2}},
  ];
  for (const {name, key} of kBreakKeys) {
    // W3C key actions have no Scroll Lock key.
    const skip = !engine.canPress(key) && `${engine.name}'s driver cannot press ${name}`;
    test(`${name} breaks the program off at its next text`, {skip}, async () => {
      const page = await engine.open('gaslaws');
      await page.evaluate(recordKeys);
      await followReplay(page, 'gaslaws', '<Enter> <Break> <Enter>', {
        name: `${engine.name}-break-${key.key}`,
        deliver: (token, p) => (token === '<Break>' ? p.press(key) : p.pressToken(token)),
      });
      assert.equal(await page.canvas('frames'), '3');
      const keys = await page.evaluate(() => window.__keys);
      assert.ok(keys.every((k) => k.prevented));
      await page.close();
    });
  }

  test('F11 and Alt+Enter toggle full screen and are no keys of the course', async () => {
    const page = await engine.open('gaslaws');
    await page.evaluate(recordKeys);
    await page.frame(1);
    await page.press({key: 'F11', code: 'F11', keyCode: 122});
    await page.page.waitForFunction(() => document.fullscreenElement !== null, {polling: 'mutation', timeout: 2000})
        .catch(() => {});
    const full = await page.evaluate(() => document.fullscreenElement !== null);
    await page.press({key: 'Enter', code: 'Enter', keyCode: 13, text: '\r', modifiers: 1});
    await page.page.waitForFunction((was) => (document.fullscreenElement !== null) !== was, {polling: 'mutation',
      timeout: 2000}, full).catch(() => {});
    assert.equal(await page.evaluate(() => document.fullscreenElement !== null), !full, 'Alt+Enter toggles back');
    assert.equal(full, true, 'F11 asks for full screen');
    await page.pressToken('<Enter>');
    await page.frame(2);
    const keys = await page.evaluate(() => window.__keys);
    assert.deepEqual(keys.map((k) => k.prevented), [true, true, true]);
    assert.equal(await page.canvas('frames'), '2', 'only the plain ENTER turned the page');
    await page.close();
  });
});
