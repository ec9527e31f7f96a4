// The pages read by a screen reader: at every frame the text layer holds what course-replay
// --text gives for the same keys, and at every wait the accessibility tree does too, with
// the focus in the labelled text field whose description is the prompt. In every engine; the
// accessibility tree where the driver reads it (Chromium's DevTools protocol). What the live
// region says is live.test.mjs's, the WCAG rules and Tab wcag.test.mjs's.
import assert from 'node:assert/strict';
import {eachEngine, test} from './engines.mjs';
import {followReplay} from './follow.mjs';
import {readerView, textLines} from './reader.mjs';
import {kRuns} from './scripts.mjs';

eachEngine((engine) => {
const tree = engine.name === 'chromium';
for (const {program, name, script} of kRuns) {
  test(`${program} ${name}: the text layer${tree ? ' and the accessibility tree' : ''} at every frame`, async () => {
    const page = await engine.open(program);
    await followReplay(page, program, script, {
      name: `${program}-${name}-text`,
      async onFrame(at, run) {
        const expected = textLines(run.texts[at.frame - 1]);
        const shown = await page.snapshotText(at.page);
        assert.deepEqual(shown.layer, expected.layer, `frame ${at.frame}: the text layer`);
        assert.equal(shown.focused, 'typing', `frame ${at.frame}: the focus`);
        if (at.state !== 'waiting' || !tree) return;
        const reader = await readerView(page);
        assert.deepEqual(reader.lines, expected.tree, `frame ${at.frame}: the accessibility tree`);
        // The prompt is no description of the field: it is read once, as the page's line.
        assert.deepEqual(reader.field, {name: 'Ответ и клавиши курса', description: '', focused: true},
            `frame ${at.frame}: the text field`);
      },
    });
    // The end: the error line, if any, through the live region; the end line in the status.
    const end = await page.evaluate(() => [window.__spokenLines(),
      document.getElementById('status').textContent]);
    assert.deepEqual(end, name === 'error' ? [['Error 6 at pgm-ctr: 0'], 'Программа остановлена: ошибка 6. ENTER — начать сначала.']
      : [[], 'Программа завершена. ENTER — начать сначала.']);
    await page.close();
  });
}
});
