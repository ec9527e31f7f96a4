// Where the course cannot run. Without WebAssembly, or with one that a policy keeps from
// compiling (in every engine): the first frame stays, and the status line says why in
// Russian with the noscript text's advice, on the screen and in the accessibility tree (the
// tree itself read in Chromium, through the DevTools protocol). Without JavaScript
// (Chromium, whose DevTools protocol turns it off; neither Firefox ESR's WebDriver BiDi nor
// WebKit's WebDriver has the switch): the noscript text and no empty picture.
import assert from 'node:assert/strict';
import {eachEngine, test} from './engines.mjs';
import {pageUrl} from './site.mjs';

function withoutWebAssembly() {
  delete window.WebAssembly;
}

// A policy that leaves WebAssembly in place and refuses to compile.
function refusedWebAssembly() {
  WebAssembly.instantiate = () => Promise.reject(new WebAssembly.CompileError('refused by policy'));
}

// The page's noscript text, line by line, read from the built page itself.
function noscriptLines() {
  return document.querySelector('body > noscript').textContent.trim().split('\n');
}

// Every text in the accessibility tree.
function treeText(node) {
  return [node.name || '', ...(node.children || []).map(treeText)].join(' ');
}

eachEngine((engine) => {
  test('without WebAssembly, or with one that refuses: the first frame, and the status line says why and what to do', async () => {
    for (const before of [withoutWebAssembly, refusedWebAssembly]) {
      const page = await engine.open('gaslaws', {before});
      await page.state('unsupported');
      const lines = await page.evaluate(noscriptLines);
      assert.equal(lines.length, 3);
      const shown = await page.evaluate(() => {
        const status = document.getElementById('status');
        const box = status.getBoundingClientRect();
        return {text: status.textContent, role: status.getAttribute('role'), visible: box.height > 0 && box.bottom <= innerHeight,
          hidden: !!status.closest('[aria-hidden="true"], [hidden]'), frames: document.getElementById('screen').dataset.frames,
          program: typeof CourseCanvas};
      });
      // Refused, the program's script has run and waits for a WebAssembly that never comes.
      assert.deepEqual({...shown, text: undefined}, {text: undefined, role: 'status', visible: true, hidden: false, frames: '1',
        program: before === withoutWebAssembly ? 'undefined' : 'object'}, before.name);
      assert.match(shown.text, /^В этом браузере нет WebAssembly или он выключен/);
      assert.ok(shown.text.endsWith(lines.slice(1).join(' ')), `the advice: ${shown.text}`);
      if (engine.name === 'chromium') {
        const tree = treeText(await page.page.accessibility.snapshot({interestingOnly: false}));
        assert.ok(tree.includes(shown.text), 'the status line is not in the accessibility tree');
      }
      assert.deepEqual(await page.pageErrors(), []);
      await page.close();
    }
  });

  const skip = {webkit: 'WebDriver has no switch for JavaScript',
    firefox: 'this Firefox ESR\'s WebDriver BiDi has no emulation.setScriptingEnabled'}[engine.name];
  test('without JavaScript: the noscript text, in Russian, says what is needed and that the programs exist', {skip}, async () => {
    const page = await engine.open('index');  // a page of the engine's, to turn JavaScript off in
    await page.page.setJavaScriptEnabled(false);
    await page.page.goto(pageUrl('gaslaws'));
    const shown = await page.page.evaluate(() => {
      const box = (e) => e.getBoundingClientRect();
      const text = document.querySelector('body > noscript');
      return {text: text.innerText, height: box(text).height, picture: box(document.getElementById('screen')).height};
    });
    assert.ok(shown.height > 0 && shown.picture === 0, `the text shown, the picture not: ${JSON.stringify(shown)}`);
    assert.match(shown.text, /выключен JavaScript/);
    assert.match(shown.text, /WebAssembly/);
    assert.match(shown.text, /Linux и Windows/);
    if (engine.name === 'chromium') {
      const tree = treeText(await page.page.accessibility.snapshot({interestingOnly: false}));
      assert.ok(tree.includes('выключен JavaScript'), 'the text is not in the accessibility tree');
    }
    await page.close();
  });
});
