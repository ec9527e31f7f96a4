// The one style of the course's JavaScript: the page's scripts (platform/web) and the tests
// and tools around them (tests/web, bench/web, docs). Run from the repository's top folder:
//   tests/web/node_modules/.bin/eslint -c tests/web/eslint.config.mjs platform/web tests/web bench/web docs
import js from '@eslint/js';
import globals from 'globals';

// What the page's plain scripts share: each defines one of these, the others use it.
// (The program's side, Emscripten libraries, are CourseAudio and the others: one a library.)
const kPageScripts = Object.fromEntries([
  'CourseAudio', 'CourseCanvas', 'CourseFirst', 'CourseGuard', 'CourseInflate', 'CourseInput',
  'CourseKeyCodes', 'CourseKeys', 'CourseLayout', 'CoursePaint', 'CoursePrint', 'CourseScorm',
  'CourseStatus', 'CourseText', 'courseAfterPaint',
].map((name) => [name, 'writable']));

// What Emscripten gives a --js-library file and the program's own JavaScript.
const kEmscripten = Object.fromEntries([
  'Asyncify', 'HEAPU8', 'LibraryManager', 'Module', 'UTF8ToString', 'addToLibrary', 'mergeInto',
].map((name) => [name, 'readonly']));

const kStyle = {
  'eqeqeq': ['error', 'smart'],
  'no-var': 'error',
  'prefer-const': 'error',
  'prefer-arrow-callback': 'error',
  'object-shorthand': ['error', 'properties'],
};
const unusedVars = (vars) => ['error', {vars, args: 'after-used', argsIgnorePattern: '^_', caughtErrors: 'none'}];

export default [
  {ignores: ['**/node_modules/**']},
  js.configs.recommended,
  {
    // The oldest engines the pages are made for (README): no syntax after ES2019.
    files: ['platform/web/**/*.js'],
    languageOptions: {
      ecmaVersion: 2019,
      sourceType: 'script',
      globals: {...globals.browser, ...kPageScripts, ...kEmscripten},
    },
    // Each script's one object is a global that the others use.
    rules: {...kStyle, 'no-unused-vars': unusedVars('local'), 'no-redeclare': ['error', {builtinGlobals: false}]},
  },
  {
    // The page's modules (scorm.mjs): the assembly makes them plain scripts of the page, held
    // to the same syntax as the others.
    files: ['platform/web/**/*.mjs'],
    ignores: ['platform/web/assemble.mjs'],
    languageOptions: {
      ecmaVersion: 2019,
      sourceType: 'module',
      globals: {...globals.browser, ...kPageScripts},
    },
    rules: {...kStyle, 'no-unused-vars': unusedVars('all')},
  },
  {
    // Node's side: the page's assembly, the tests, their drivers and the code they put into
    // the page (which runs there, so it sees the browser's names); the pages' benchmarks and
    // the README's screenshot.
    files: ['platform/web/assemble.mjs', 'tests/web/**/*.mjs', 'bench/web/**/*.mjs', 'docs/*.mjs'],
    languageOptions: {
      ecmaVersion: 'latest',
      sourceType: 'module',
      globals: {...globals.node, ...globals.browser, ...kPageScripts},
    },
    rules: {...kStyle, 'no-unused-vars': unusedVars('all')},
  },
];
