// A page on paper: printed headless to PDF on A4 and Letter, upright and landscape, and
// the PDF rendered back (pdftoppm). One sheet; on it the picture whole, 4:3, every source
// pixel of the page's frame with its colour at its centre (sharp, nothing cut off) but the odd
// one at an edge, and the page's text as real text (pdftotext). Chromium prints through the DevTools protocol and
// Firefox through WebDriver BiDi; WebKitGTK's WebDriver server has no command that prints.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before} from 'node:test';
import {eachEngine, test} from './engines.mjs';
import {outputDir} from './same-frame.mjs';
import {decodePng, kHeight, kWidth, replay} from './replay.mjs';

const kDpi = 300;  // 3 to 7 rendered pixels a source pixel on every sheet
const kSheets = [['A4', false], ['A4', true], ['Letter', false], ['Letter', true]];

let dir;
before(() => { dir = mkdtempSync(join(tmpdir(), 'course-print-')); });
after(() => rmSync(dir, {recursive: true, force: true}));

// The sheets of a PDF: their count, the first one rendered, and the text of all.
function readPdf(pdf, name) {
  const path = join(dir, `${name}.pdf`);
  writeFileSync(path, pdf);
  const pages = Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [path], {encoding: 'utf8'}))[1]);
  execFileSync('pdftoppm', ['-r', String(kDpi), '-f', '1', '-l', '1', '-singlefile', '-png', path, join(dir, name)]);
  const sheet = decodePng(readFileSync(join(dir, `${name}.png`)));
  const text = execFileSync('pdftotext', [path, '-'], {encoding: 'utf8'});
  return {pages, sheet, text};
}

const near = (rgb, at, want, wantAt, by = 48) => [0, 1, 2].every((c) => Math.abs(rgb[at + c] - want[wantAt + c]) <= by);

// The box of a picture's pixels in the frame's border colour (its first pixel's), the edge
// where the paper's smoothing has mixed it half with its neighbour.
function borderBox({width, height, rgb}, frame) {
  let [left, top, right, bottom] = [width, height, -1, -1];
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (!near(rgb, (y * width + x) * 3, frame, 0, 127)) continue;
      left = Math.min(left, x);
      right = Math.max(right, x);
      top = Math.min(top, y);
      bottom = Math.max(bottom, y);
    }
  }
  return {x: left, y: top, width: right - left + 1, height: bottom - top + 1};
}

// Where the frame is on the sheet: its border colour's box there, widened by as much as the
// frame itself has of other colours around that box.
function pictureBox(sheet, frame) {
  const own = borderBox({width: kWidth, height: kHeight, rgb: frame}, frame);
  const seen = borderBox(sheet, frame);
  const width = seen.width * kWidth / own.width;
  const height = seen.height * kHeight / own.height;
  return {x: seen.x - own.x * width / kWidth, y: seen.y - own.y * height / kHeight, width, height};
}

eachEngine((engine) => {
  const skip = engine.name === 'webkit' && 'WebKitGTK\'s WebDriver server has no Print Page command';
  test('a printed page: one sheet, the picture whole and sharp, the page\'s text below it as text', {skip}, async () => {
    const run = replay('firstlaw', '<Enter>');  // the work diagram: lines, curves, text
    const frame = run.frames[1];
    const page = await engine.open('firstlaw', {viewport: {width: 1280, height: 800}});
    await page.frame(1);
    await page.pressToken('<Enter>');
    await page.frame(2);
    const layer = await page.evaluate(() => window.__layerLines());
    for (const [format, landscape] of kSheets) {
      const name = `${engine.name}-${format}-${landscape ? 'landscape' : 'upright'}`;
      const {pages, sheet, text} = readPdf(await page.page.pdf({format, landscape}), name);
      assert.equal(pages, 1, `${name}: sheets`);
      const box = pictureBox(sheet, frame);
      const where = `${name}: the picture at ${JSON.stringify(box, (k, v) => typeof v === 'number' ? Math.round(v) : v)} on ${sheet.width}x${sheet.height}`;
      assert.ok(Math.abs(box.width * 3 - box.height * 4) <= box.width * 0.01, `${where}: not 4:3`);
      assert.ok(box.width * box.height >= sheet.width * sheet.height / 4, `${where}: less than a quarter of the sheet`);
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= sheet.width && box.y + box.height <= sheet.height,
          `${where}: not all on the sheet`);
      let wrong = 0;
      for (let y = 0; y < kHeight; ++y) {
        for (let x = 0; x < kWidth; ++x) {
          const sx = Math.floor(box.x + (x + 0.5) * box.width / kWidth);
          const sy = Math.floor(box.y + (y + 0.5) * box.height / kHeight);
          if (!near(sheet.rgb, (sy * sheet.width + sx) * 3, frame, (y * kWidth + x) * 3)) wrong += 1;
        }
      }
      // A PDF reader smooths the picture it scales: sharp, that touches only the odd centre a
      // rendered pixel away from an edge (below one in a hundred); the picture printed as the
      // canvas's own 640 x 350 came out blurred, a tenth of its centres mixed.
      if (wrong > kWidth * kHeight / 100) {
        writeFileSync(join(outputDir(), `${name}.pdf`), readFileSync(join(dir, `${name}.pdf`)));
        assert.fail(`${where}: ${wrong} source pixels without their colour at their centre (see ${outputDir()}/${name}.pdf)`);
      }
      const printed = text.replace(/\s+/g, ' ');
      for (const line of layer) {
        const words = line.slice(line.indexOf(': ') + 2).replace(/\s+/g, ' ');
        assert.ok(printed.includes(words), `${name}: "${words}" is not in the PDF's text`);
      }
    }
    await page.close();
  });
});
