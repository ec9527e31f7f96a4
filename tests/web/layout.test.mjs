// The picture on phones, tablets and desktops: whole where it can be read whole, on whole
// device pixels, 4:3 and as large as the room the controls leave (beside the picture on a
// landscape phone, below it elsewhere); with the on-screen keyboard up, the bottom rows with
// the prompt at a readable size, and whole again when the keyboard goes. In Chromium and
// Firefox, whose drivers set the viewport and the device pixel ratio; WebKit's classic
// WebDriver sizes only the window, and has no device pixel ratio.
import assert from 'node:assert/strict';
import {eachEngine, test} from './engines.mjs';
import {kHeight, kWidth, replay} from './replay.mjs';

const kRows = 25;
const kReadable = 10;  // CSS px a row: what an upright phone 360 px wide shows

// The screens: a phone upright and landscape, a tablet, a desktop, and the landscape phone
// with the on-screen keyboard up, which leaves 160 or 100 px of the page.
const kScreens = [
  {name: 'phone upright', width: 360, height: 740, ratio: 3, touch: true, whole: true, controls: 'below'},
  {name: 'phone landscape', width: 740, height: 360, ratio: 3, touch: true, whole: true, controls: 'beside'},
  {name: 'tablet', width: 768, height: 1024, ratio: 2, touch: true, whole: true, controls: 'below'},
  {name: 'desktop', width: 1280, height: 800, ratio: 1, touch: false, whole: true, controls: 'below'},
  {name: 'keyboard up', width: 740, height: 160, ratio: 3, touch: true, whole: false, controls: 'beside'},
  {name: 'keyboard up, less room', width: 740, height: 100, ratio: 3, touch: true, whole: false, controls: 'beside'},
];

// The rows of a frame with the prompt's green (ENTER, ESC) in them.
function promptRows(frame) {
  const rows = new Set();
  for (let i = 0; i < kWidth * kHeight; ++i) {
    if (frame[i * 3] === 85 && frame[i * 3 + 1] === 255 && frame[i * 3 + 2] === 85) rows.add(Math.floor(i / kWidth / 14) + 1);
  }
  return [...rows];
}

// Where the page put the picture and the controls now, in CSS px.
function layout() {
  const box = (id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height, right: r.right, bottom: r.bottom};
  };
  const buttons = [...document.querySelectorAll('#touch button')].map((b) => {
    const r = b.getBoundingClientRect();
    return {x: r.x, y: r.y, right: r.right, bottom: r.bottom, width: r.width};
  });
  return {picture: box('screen'), controls: box('controls'), status: box('status'), buttons, ratio: devicePixelRatio,
    view: {width: innerWidth, height: innerHeight}};
}

const overlap = (a, b) => a.x < b.right - 0.5 && b.x < a.right - 0.5 && a.y < b.bottom - 0.5 && b.y < a.bottom - 0.5;

function checkLayout(screen, at, prompt) {
  const {picture: p, controls, status, buttons, ratio, view} = at;
  const name = `${screen.name} ${screen.width}x${screen.height}: picture ${JSON.stringify(p)}`;
  assert.equal(status.height, 0, `${name}: the empty status line takes room`);
  assert.equal(buttons.every((b) => b.width > 0), screen.touch, `${name}: the touch buttons shown`);
  for (const b of buttons.filter(() => screen.touch)) {
    assert.ok(b.x >= 0 && b.y >= 0 && b.right <= view.width + 0.5 && b.bottom <= view.height + 0.5, `${name}: a button off the screen`);
    assert.ok(!overlap(b, p), `${name}: a button over the picture`);
  }
  const besides = controls.width > 0 && controls.x >= p.right - 0.5;
  assert.equal(screen.touch ? (besides ? 'beside' : 'below') : screen.controls, screen.controls, `${name}: the controls`);
  const device = [p.x, p.y, p.width, p.height].map((v) => v * ratio);
  // Within the engine's layout unit (Chromium's is 1/64 CSS px).
  assert.ok(device.every((v) => Math.abs(v - Math.round(v)) <= ratio / 64), `${name}: not on whole device pixels`);
  assert.ok(Math.abs(device[2] * 3 - device[3] * 4) <= 4, `${name}: not 4:3`);
  // The room left for the picture.
  const free = screen.controls === 'beside' && screen.touch
    ? {width: controls.x, height: view.height}
    : {width: view.width, height: view.height - (screen.touch ? controls.height : 0)};
  const row = p.height / kRows;
  if (screen.whole) {
    assert.ok(p.x >= 0 && p.y >= 0 && p.right <= free.width + 0.01 && p.bottom <= free.height + 0.01, `${name}: not whole in ${JSON.stringify(free)}`);
    assert.ok(Math.min(free.width - p.width, free.height - p.height) * ratio < 2, `${name}: smaller than ${JSON.stringify(free)} allows`);
    if (screen.controls === 'beside') assert.ok(free.height - p.height < 1, `${name}: not the whole height`);
  } else {
    assert.ok(row >= kReadable, `${name}: rows of ${row} px`);
    // The prompt's rows and all below them on the screen, the picture's bottom at its bottom.
    const top = p.y + (Math.min(...prompt) - 1) * row;
    assert.ok(top >= -0.01 && Math.abs(p.bottom - free.height) < 1, `${name}: rows ${prompt} not on the screen`);
    assert.ok(p.y + 15 * row >= -row / 2, `${name}: rows 16 to 25 not on the screen`);
    assert.ok(p.x >= 0 && p.right <= free.width + 0.01, `${name}: wider than ${JSON.stringify(free)}`);
  }
}

eachEngine((engine) => {
  const skip = !engine.hasViewport && `${engine.name}'s driver sizes the window only, with no device pixel ratio`;
  test('phones, a tablet, a desktop, the on-screen keyboard up and gone: the picture where it can be read', {skip}, async () => {
    const prompt = promptRows(replay('gaslaws', '').frames[0]);
    assert.ok(prompt.length && Math.min(...prompt) >= 16, `the first page's prompt in rows ${prompt}`);
    for (const screen of kScreens) {
      const viewport = {width: screen.width, height: screen.height, deviceScaleFactor: screen.ratio};
      const page = await engine.open('gaslaws', {viewport, touch: screen.touch});
      await page.frame(1);
      // The first touch shows the buttons where the driver has no touch screen to say so.
      if (screen.touch) await page.evaluate(() => { document.body.classList.add('touch'); dispatchEvent(new Event('resize')); });
      checkLayout(screen, await page.evaluate(layout), prompt);
      if (!screen.whole) {
        // The keyboard goes: the phone landscape again.
        const landscape = kScreens[1];
        await page.page.setViewport({width: landscape.width, height: landscape.height, deviceScaleFactor: landscape.ratio,
          ...(engine.name === 'chromium' ? {hasTouch: true, isMobile: true} : {})});
        await page.page.waitForFunction((h) => document.getElementById('screen').getBoundingClientRect().height === h,
            {polling: 'mutation', timeout: 2000}, landscape.height).catch(() => {});
        checkLayout({...landscape, name: `${screen.name}, then gone`}, await page.evaluate(layout), prompt);
      }
      assert.deepEqual(await page.pageErrors(), [], `${screen.name}: errors in the page`);
      await page.close();
    }
  });

  test('the status line, once it says something, is beside a landscape phone\'s picture and below an upright one\'s', {skip}, async () => {
    for (const [width, height, place] of [[740, 360, 'beside'], [360, 740, 'below']]) {
      const page = await engine.open('gaslaws', {viewport: {width, height, deviceScaleFactor: 3}});
      await page.frame(1);
      const at = await page.evaluate(() => {
        document.getElementById('status').textContent = 'Программа завершена. ENTER — начать сначала.';
        return new Promise((resolve) => requestAnimationFrame(() => {
          const r = (id) => document.getElementById(id).getBoundingClientRect();
          const [p, s] = [r('screen'), r('status')];
          resolve({p: {x: p.x, y: p.y, right: p.right, bottom: p.bottom, height: p.height},
            s: {x: s.x, y: s.y, right: s.right, bottom: s.bottom, height: s.height}});
        }));
      });
      const name = `${width}x${height}: ${JSON.stringify(at)}`;
      assert.ok(at.s.height > 0 && !overlap(at.s, at.p), `${name}: the status line hidden or over the picture`);
      assert.ok(at.s.bottom <= height + 0.5 && at.s.right <= width + 0.5, `${name}: the status line off the screen`);
      assert.equal(at.s.x >= at.p.right - 0.5 ? 'beside' : at.s.y >= at.p.bottom - 0.5 ? 'below' : 'elsewhere', place, name);
      if (place === 'beside') assert.equal(at.p.height, height, `${name}: the picture lost height`);
      await page.close();
    }
  });
});
