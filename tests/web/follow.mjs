// Walks a page through the events course-replay logs for the same keys: at every frame the
// canvas must hold that frame's picture, with the state the page reports for it.
import assert from 'node:assert/strict';
import {replay} from './replay.mjs';
import {sameFrame} from './same-frame.mjs';

// `deliver(token, page)` sends one token's keys; by default as key presses. `onFrame(at, run)`
// looks at each frame before its picture is compared: at.frame counts the replay's frames
// from 1, at.page is the page's number for it, at.state its state then.
export async function followReplay(page, program, script, {name = program, deliver, firstFrame = 1, onFrame} = {}) {
  const run = replay(program, script);
  let frame = 0;
  let pause;
  let error = '0';
  for (const line of run.events) {
    const [kind, ...rest] = line.split(' ');
    const arg = rest.join(' ');
    if (kind === 'pause') pause = arg;
    if (kind === 'error') error = arg;
    if (kind === 'frame') {
      frame += 1;
      const shown = await page.frame(firstFrame - 1 + frame);
      assert.deepEqual({state: shown.state, pause: shown.pause ?? null},
          {state: pause === undefined ? 'waiting' : 'pause', pause: pause ?? null}, `${name}: the state at frame ${frame}`);
      if (onFrame) await onFrame({frame, page: firstFrame - 1 + frame, state: shown.state}, run);
      const message = sameFrame(await page.snapshotRgb(firstFrame - 1 + frame), run.frames[frame - 1], `${name}-${frame}`);
      assert.equal(message, null, message);
      pause = undefined;
    }
    if (kind === 'key') {
      if (deliver) await deliver(arg, page);
      else await page.pressToken(arg);
    }
    if (kind === 'end') {
      await page.state('ended');
      assert.equal(await page.canvas('exit'), error, `${name}: data-exit`);
    }
  }
  assert.deepEqual(await page.pageErrors(), [], `${name}: errors in the page`);
  return run;
}
