// The page around the program: tones, the end after error_stop, idle waits (in every
// engine), the touch controls (where the driver emulates a touch screen), the page served over
// HTTP as well as opened from disk (where the driver sees the page's requests), and the
// picture's fit (where it sets the viewport).
import assert from 'node:assert/strict';
import {eachEngine, test} from './engines.mjs';
import {followReplay} from './follow.mjs';
import {kPrograms} from './programs.mjs';
import {decodePng, kHeight, kWidth, replay} from './replay.mjs';
import {gaslaws, joinKeys} from './scripts.mjs';
import {serveSite} from './serve.mjs';

const kTimerClock = 1193182;

eachEngine((engine) => {
  test('each refused set sounds one square tone of 1193182/divisor Hz, queued behind the one before', async () => {
    const script = joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice, gaslaws.kWrongSet, gaslaws.kWrongSet);
    const page = await engine.open('gaslaws', {fakeAudio: true});
    await page.frame(1);
    assert.equal(await page.evaluate(() => window.__course.contexts), 0, 'no audio before the first key');
    const run = await followReplay(page, 'gaslaws', script, {name: `${engine.name}-tones`});
    const asked = run.events.filter((e) => e.startsWith('tone '));
    assert.deepEqual(asked, ['tone 1000 5', 'tone 1000 5']);
    const oscillators = await page.evaluate(() => window.__course.oscillators);
    assert.equal(oscillators.length, 2);
    const divisor = Math.floor(kTimerClock / 1000);
    const seconds = (5 * 32 * 65536) / 32 / kTimerClock;
    for (const o of oscillators) {
      assert.equal(o.type, 'square');
      assert.equal(o.frequency, kTimerClock / divisor);
      assert.ok(Math.abs(o.stop - o.start - seconds) < 1e-9, `length ${o.stop - o.start} s`);
    }
    // Scheduled when asked for, on a clock that stood still: the first at once, the second
    // right behind the first.
    assert.equal(oscillators[0].start, 0);
    assert.equal(oscillators[1].start, oscillators[0].stop);
    await page.close();
  });

  test('error 6: the error line stays on the picture, data-exit and the line below say 6', async () => {
    const page = await engine.open('gaslaws');
    const run = await followReplay(page, 'gaslaws', joinKeys(gaslaws.kThroughTheory, '1e39 <Enter>'), {name: `${engine.name}-error`});
    assert.deepEqual(run.events.slice(-2), ['error 6', 'end']);
    assert.deepEqual(await page.evaluate(() => window.__course.exitWhenEnded), ['6'], 'data-exit set by the time it ended');
    assert.match(await page.status(), /ошибка 6/);
    // The last frame, its cursor cell put back, with one more line of white text from column 1:
    // the error line.
    const before = run.frames[run.frames.length - 1];
    const now = await page.canvasRgb();
    const cells = new Map();  // text row -> changed cells
    for (let i = 0; i < kWidth * kHeight; ++i) {
      if ([0, 1, 2].every((c) => now[i * 3 + c] === before[i * 3 + c])) continue;
      const [x, y] = [i % kWidth, Math.floor(i / kWidth)];
      const white = [0, 1, 2].every((c) => now[i * 3 + c] === 255);
      const background = [0, 1, 2].every((c) => now[i * 3 + c] === now[c]);
      assert.ok(white || background, `pixel ${x},${y} is neither white nor background`);
      const row = Math.floor(y / 14) + 1;
      if (!cells.has(row)) cells.set(row, new Set());
      cells.get(row).add(Math.floor(x / 8) + 1);
    }
    const rows = [...cells.keys()].sort((a, b) => a - b);
    assert.equal(rows.length, 2, `changed rows ${rows}`);
    assert.equal(cells.get(rows[0]).size, 1, 'the entry row: only the cursor cell');
    const errorLine = [...cells.get(rows[1])];
    assert.ok(Math.min(...errorLine) === 1 && errorLine.length >= 15, `error line cells ${errorLine}`);
    await page.close();
  });

  test('waiting for a key runs no timer, interval or animation frame', async () => {
    for (const program of ['gaslaws', 'heatcap']) {
      const page = await engine.open(program);
      await page.frame(1);
      for (const key of ['<Enter>', null]) {
        if (key) {
          await page.pressToken(key);
          await page.frame(2);
        }
        assert.equal(await page.evaluate(() => window.__course.timersDuring(1500)), 0, `${program}: timers while waiting`);
        assert.equal(await page.canvas('state'), 'waiting');
      }
      await page.close();
    }
  });

  // Moving the window to another screen changes the device pixel ratio without a resize.
  // Chromium's DevTools emulation changes devicePixelRatio but sends the page none of the
  // change events a real new screen brings (media queries, resize observers): Firefox's
  // WebDriver BiDi emulation does, so the refit is proven there.
  const noViewport = !engine.hasViewport && `${engine.name}'s driver sets no viewport`;
  const noRatioEvents = engine.name === 'chromium' && 'Chromium\'s emulated device pixel ratio sends no change event';
  test('a new device pixel ratio alone refits the picture to whole device pixels', {skip: noViewport || noRatioEvents}, async () => {
    const viewport = {width: 1024, height: 800};
    const page = await engine.open('gaslaws', {viewport});
    await page.frame(1);
    const fitted = () => {
      const style = document.getElementById('screen').style;
      const device = ['width', 'height', 'marginLeft', 'marginTop'].map((k) => parseFloat(style[k]) * devicePixelRatio);
      return device.every((v) => Math.abs(v - Math.round(v)) < 0.01) && Math.abs(device[0] * 3 - device[1] * 4) <= 4;
    };
    const box = () => ({ratio: devicePixelRatio, style: document.getElementById('screen').getAttribute('style')});
    for (const deviceScaleFactor of [1.5, 1.25, 2]) {
      await page.page.setViewport({...viewport, deviceScaleFactor});
      // The refit changes the picture's style: a mutation, which wakes the wait. (The style
      // keeps six digits: 1013.33 px at 1.5 is 1520 device pixels.)
      await page.page.waitForFunction((r) => devicePixelRatio === r && fitted(), {polling: 'mutation', timeout: 2000},
          deviceScaleFactor).catch(() => {});
      assert.equal(await page.evaluate(() => devicePixelRatio), deviceScaleFactor);
      assert.ok(await page.evaluate(fitted), `not on whole device pixels: ${JSON.stringify(await page.evaluate(box))}`);
    }
    await page.close();
  });

  test('the index fits a phone-width screen of 360 px, each title inside its box', {skip: noViewport}, async () => {
    const page = await engine.open('index', {viewport: {width: 360, height: 640}});
    const layout = await page.evaluate(() => ({
      // Wider than the window (its vertical scroll bar left out, where it takes room).
      overflow: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      spill: [...document.querySelectorAll('.section')].filter((section) => {
        const box = section.getBoundingClientRect();
        const text = section.querySelector('span');
        return [...section.querySelectorAll('span, b, img')].some((e) => e.getBoundingClientRect().right > box.right + 0.5) ||
            text.scrollWidth > text.clientWidth + 0.5;
      }).map((section) => section.getAttribute('href')),
    }));
    assert.deepEqual(layout, {overflow: 0, spill: []});
    await page.close();
  });

  const noTouch = engine.name !== 'chromium' && `${engine.name}'s driver emulates no touch screen`;
  test('touch screen: ENTER and ESC buttons, and a tap on the picture to type numbers', {skip: noTouch}, async () => {
    const page = await engine.open('gaslaws', {touch: true, viewport: {width: 800, height: 600}});
    await page.frame(1);
    const tap = async (selector) => {
      const box = await (await page.page.$(selector)).boundingBox();
      await page.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    };
    await tap('#screen');
    assert.deepEqual(await page.evaluate(() => {
      const input = document.activeElement;
      return [input.id, input.inputMode, getComputedStyle(document.getElementById('touch')).display];
    }), ['typing', 'decimal', 'flex']);
    // The system keyboard's decimal key of a Russian phone types ",": the page takes it as ".".
    await followReplay(page, 'gaslaws', joinKeys(gaslaws.kThroughTheory, '2 <Enter> 1.5 <Backspace> <Esc>'), {
      name: 'touch',
      async deliver(token, p) {
        if (token === '<Enter>') await tap('#touch button[data-key="13"]');
        else if (token === '<Esc>') await tap('#touch button[data-key="27"]');
        // A system keyboard's erase key reaches the page as an input event of its own.
        else if (token === '<Backspace>') {
          await p.evaluate(() => document.activeElement.dispatchEvent(
              new InputEvent('beforeinput', {inputType: 'deleteContentBackward', cancelable: true})));
        }
        else await p.cdp.send('Input.insertText', {text: token.replace('.', ',')});
      },
    });
    await page.close();
  });

  const noRequests = engine.name === 'webkit' && 'WebDriver shows no requests of the page\'s';
  test('from a static web server each page loads as one file; the index links the three with inline icons', {skip: noRequests}, async () => {
    // Serves the pages of the site and nothing else.
    const files = ['index', ...kPrograms].map((p) => `${p}.html`);
    const server = await serveSite(files);
    const {base} = server;
    try {
      const page = await engine.browser().newPage();
      const requested = [];
      page.on('request', (r) => { if (!r.url().startsWith('data:')) requested.push(r.url()); });
      await page.goto(`${base}/index.html`);
      const index = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        links: [...document.querySelectorAll('a.section')].map((a) => [a.getAttribute('href'), a.querySelector('b').textContent]),
        handouts: [...document.querySelectorAll('.print a')].map((a) => a.getAttribute('href')),
        icons: [...document.querySelectorAll('img')].map((i) => i.src.slice(0, 22) + (i.naturalWidth === 256 ? ' 256' : '')),
      }));
      assert.deepEqual(index, {
        lang: 'ru',
        links: [['gaslaws.html', 'Раздел 1. Законы идеальных газов'], ['heatcap.html', 'Раздел 2. Теплоемкость идеальных газов'],
          ['firstlaw.html', 'Раздел 3. Первый закон термодинамики']],
        handouts: kPrograms.flatMap((p) => [`${p}.pdf`, `${p}-key.pdf`]),
        icons: kPrograms.map(() => 'data:image/png;base64, 256'),
      });
      for (const program of kPrograms) {
        await Promise.all([page.waitForNavigation(), page.click(`a[href="${program}.html"]`)]);
        // Polled: Firefox's driver watches no mutations of a document it came to by a click.
        await page.waitForFunction(() => document.getElementById('screen')?.dataset.state === 'waiting', {polling: 50});
        assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
        // Loaded again rather than Back, which Firefox's driver waits on for ever.
        await page.goto(`${base}/index.html`);
      }
      // Nothing but the pages themselves: their scripts, the WebAssembly and the icons are inside.
      const pages = files.map((f) => `${base}/${f}`);
      assert.deepEqual([...new Set(requested.filter((u) => !u.endsWith('/favicon.ico')))].sort(), pages.sort());
      await page.close();
    } finally {
      server.close();
    }
  });

  test('the picture is the largest 4:3 the window allows, every pixel pure at its centre, the border around', {skip: noViewport}, async () => {
    const run = replay('firstlaw', '<Enter>');  // the work diagram: lines, curves, text
    for (const viewport of [{width: 1000, height: 790}, {width: 1366, height: 768}, {width: 640, height: 900}]) {
      const page = await engine.open('firstlaw', {viewport});
      await page.frame(1);
      await page.pressToken('<Enter>');
      await page.frame(2);
      const box = await page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        return {x: r.x, y: r.y, width: r.width, height: r.height};
      });
      const spare = {width: viewport.width - box.width, height: viewport.height - box.height};
      assert.ok(Math.abs(box.width * 3 - box.height * 4) < 4, `4:3 at ${JSON.stringify(box)}`);
      assert.ok(Math.min(spare.width, spare.height - 40) < 2, `as large as it fits: ${JSON.stringify(box)} in ${viewport.width}x${viewport.height}`);
      const shot = decodePng(Buffer.from(await page.page.screenshot({type: 'png'})));
      const expected = run.frames[1];
      let wrong = 0;
      for (let y = 0; y < kHeight; ++y) {
        for (let x = 0; x < kWidth; ++x) {
          const sx = Math.floor(box.x + (x + 0.5) * box.width / kWidth);
          const sy = Math.floor(box.y + (y + 0.5) * box.height / kHeight);
          const at = (sy * shot.width + sx) * 3;
          const want = (y * kWidth + x) * 3;
          if ([0, 1, 2].some((c) => shot.rgb[at + c] !== expected[want + c])) wrong += 1;
        }
      }
      assert.equal(wrong, 0, `${wrong} source pixels without their colour at their centre at ${viewport.width}x${viewport.height}`);
      // The border: colour 0's display colour, in the corner the picture leaves free.
      const corner = ((shot.height - 1) * shot.width + shot.width - 1) * 3;
      assert.deepEqual([...shot.rgb.subarray(corner, corner + 3)], [...expected.subarray(0, 3)]);
      await page.close();
    }
  });
});
