// The first frame comes with the page: painted before the program's script has run, equal to
// course-replay's first frame, its text layer with it, counted once when the program takes it
// over; keys typed before
// the program runs are kept in order; the page starts the same from a server and without the
// browser's own decompressor.
import assert from 'node:assert/strict';
import {eachEngine, launchEngine, test} from './engines.mjs';
import {kPrograms} from './programs.mjs';
import {sameFrame} from './same-frame.mjs';
import {textLines} from './reader.mjs';
import {replay} from './replay.mjs';
import {servePageInTwo, serveSite} from './serve.mjs';


// Runs in the page before its scripts: the animation frame after which the page starts its
// program is held back until the test calls __release().
function holdStart() {
  const request = window.requestAnimationFrame;
  const held = [];
  window.requestAnimationFrame = (f) => held.push(f);
  window.__release = () => {
    window.requestAnimationFrame = request;
    for (const f of held) request(f);
  };
}

// An engine as it was before DecompressionStream and Uint8Array.fromBase64.
function withoutDecompressor() {
  delete window.DecompressionStream;
  delete Uint8Array.fromBase64;
}

// Frame 2 of ENTER on the first page, and the page's count of it.
async function enterGivesFrameTwo(page, program, run, name) {
  const shown = await page.frame(2);
  assert.equal(shown.state, 'waiting', `${name}: the state at frame 2`);
  const message = sameFrame(await page.snapshotRgb(2), run.frames[1], `${name}-2`);
  assert.equal(message, null, message);
  assert.equal(await page.canvas('frames'), '2', `${name}: the frames counted`);
  assert.deepEqual(await page.pageErrors(), [], `${name}: errors in the page`);
}

eachEngine((engine) => {
  for (const program of kPrograms) {
    test(`${program}: the first frame painted before the program runs, then counted once as the program's`, async () => {
      const run = replay(program, '<Enter>');
      const page = await engine.open(program);
      const painted = await page.painted();
      assert.equal(painted.programRan, false, 'painted before the program ran');
      const message = sameFrame(painted.rgb, run.frames[0], `${engine.name}-${program}-painted`);
      assert.equal(message, null, message);
      assert.deepEqual(painted.layer, textLines(run.texts[0]).layer, 'the text layer with the first frame');
      const first = await page.frame(1);
      assert.equal(first.state, 'waiting');
      assert.equal(sameFrame(await page.snapshotRgb(1), run.frames[0], `${engine.name}-${program}-1`), null);
      assert.equal(await page.canvas('frames'), '1');
      await page.pressToken('<Enter>');
      await enterGivesFrameTwo(page, program, run, `${engine.name}-${program}`);
      await page.close();
    });
  }

  test('ENTER typed before the program has run is kept and answers the first page', async () => {
    const run = replay('gaslaws', '<Enter>');
    const page = await engine.open('gaslaws', {before: holdStart});
    await page.painted();
    await page.pressToken('<Enter>');
    assert.deepEqual(await page.evaluate(() => [typeof CourseCanvas, CourseInput.keys]), ['undefined', [13]]);
    await page.evaluate(() => window.__release());
    await enterGivesFrameTwo(page, 'gaslaws', run, `${engine.name}-early`);
    await page.close();
  });

  test('ENTER at the moment of the first frame', async () => {
    const run = replay('heatcap', '<Enter>');
    const page = await engine.open('heatcap');
    await page.painted();
    await page.pressToken('<Enter>');
    await enterGivesFrameTwo(page, 'heatcap', run, `${engine.name}-at-once`);
    await page.close();
  });

  test('without the browser\'s decompressor and base64 decoder the page inflates its program itself', async () => {
    const run = replay('firstlaw', '<Enter>');
    const page = await engine.open('firstlaw', {before: withoutDecompressor});
    await page.frame(1);
    assert.deepEqual(await page.evaluate(() => [typeof DecompressionStream, typeof Uint8Array.fromBase64]),
        ['undefined', 'undefined']);
    await page.pressToken('<Enter>');
    await enterGivesFrameTwo(page, 'firstlaw', run, `${engine.name}-inflated`);
    await page.close();
  });

  // On a slow line the first page is read while the program and its WebAssembly still come.
  // WebKit's driver holds every command until a page has loaded: a browser of its own that
  // does not wait for loads.
  test('ENTER typed while the program is still arriving is kept and answers the first page', async () => {
    const run = replay('gaslaws', '<Enter>');
    const server = await servePageInTwo('gaslaws.html', '<script type="text/plain" id="wasm">');
    const own = engine.name === 'webkit' ? await launchEngine('webkit', {pageLoadStrategy: 'none'}) : null;
    try {
      const page = await (own ?? engine).open('gaslaws', {base: server.base, arriving: true});
      await server.sent;
      await page.painted();
      await page.pressToken('<Enter>');
      assert.deepEqual(await page.evaluate(() => [document.getElementById('wasm'), CourseInput.keys]), [null, [13]]);
      server.release();
      await page.loaded;
      await enterGivesFrameTwo(page, 'gaslaws', run, `${engine.name}-arriving`);
      await page.close();
    } finally {
      server.close();
      await own?.close();
    }
  });

  test('from a web server as from a file', async () => {
    const server = await serveSite(kPrograms.map((p) => `${p}.html`));
    try {
      for (const program of kPrograms) {
        const run = replay(program, '<Enter>');
        const page = await engine.open(program, {base: server.base});
        const painted = await page.painted();
        assert.equal(sameFrame(painted.rgb, run.frames[0], `${engine.name}-${program}-http`), null);
        await page.frame(1);
        await page.pressToken('<Enter>');
        await enterGivesFrameTwo(page, program, run, `${engine.name}-${program}-http`);
        await page.close();
      }
    } finally {
      server.close();
    }
  });
});
