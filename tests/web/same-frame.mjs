// The comparison of a picture from the page with course-replay's frame, pixel by pixel; a
// difference leaves both as PNG files to be looked at.
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {kHeight, kWidth, writeRgbPng} from './replay.mjs';
import {siteDir} from './site.mjs';

// Where the tests write what is to be looked at (COURSE_WEB_TEST_OUTPUT, or beside the site).
export function outputDir() {
  const dir = process.env.COURSE_WEB_TEST_OUTPUT || join(siteDir(), '..', 'web-test-output');
  mkdirSync(dir, {recursive: true});
  return dir;
}

// null if the two RGB pictures are the same; else a message that names the files written.
export function sameFrame(actual, expected, name) {
  if (actual.length !== expected.length) return `${name}: ${actual.length} bytes, expected ${expected.length}`;
  let first = -1;
  let count = 0;
  for (let i = 0; i < actual.length; i += 3) {
    if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] || actual[i + 2] !== expected[i + 2]) {
      if (first < 0) first = i / 3;
      count += 1;
    }
  }
  if (count === 0) return null;
  const dir = outputDir();
  writeRgbPng(join(dir, `${name}.actual.png`), actual);
  writeRgbPng(join(dir, `${name}.expected.png`), expected);
  return `${name}: ${count} pixels differ, the first at (${first % kWidth}, ${Math.floor(first / kWidth)}) of ` +
      `${kWidth}x${kHeight}; see ${dir}/${name}.actual.png and .expected.png`;
}
