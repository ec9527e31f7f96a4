// Writes the pages of the web build, each one self-contained:
//   node assemble.mjs page TEMPLATE SCRIPT WASM FIRST_CELLS FIRST_TEXT DESKTOP_ENTRY OUT --emscripten DIR
//                     --frame JS... --paint JS... --start JS... [--prelude MODULE...]
//       a program's page: the program's script and WebAssembly inline (gzipped), its first
//       frame by character cells and that frame's text layer (FIRST_TEXT, "kind: text" lines)
//       as HTML; the plain script that paints that frame, the plain scripts that place it,
//       scripts that run after the page is parsed and start the program, and preludes
//       (modules) put before the program's script, each one guarded so that its failure
//       leaves the program running. The scripts are minified with Emscripten's own parser and
//       printer (from DIR, the compiler's folder).
//   node assemble.mjs index TEMPLATE PACKAGING_DIR ICON_DIR OUT PROGRAM...
//                                                     the index of the programs' sections
//   node assemble.mjs manifest TEMPLATE DESKTOP_ENTRY LAUNCH OUT   the imsmanifest.xml of a SCORM package
//                                                     whose one SCO is the page LAUNCH
//   node assemble.mjs scorm-page 1.2|2004 PAGE OUT     a program's page for that package: it says its
//                                                     version, so that it takes that runtime first
// Titles and descriptions come from the programs' desktop entries, so they are written once.
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {basename, extname, join} from 'node:path';
import {gzipSync} from 'node:zlib';

function desktopEntry(path) {
  const fields = {};
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    const at = line.indexOf('=');
    if (at > 0) fields[line.slice(0, at)] = line.slice(at + 1);
  }
  return fields;
}

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

// The page has a size budget: its scripts go in as Emscripten prints the program's own, with
// its parser (acorn, found as emcc finds it, through NODE_PATH) and its printer (terser).
// The parser reads no syntax after ES2019, the oldest engines' (README): what would not run
// there stops the build.
function minifier(emscripten) {
  const require = createRequire(join(emscripten, 'tools', 'acorn-optimizer.js'));
  const acorn = require('acorn');
  const terser = require(join(emscripten, 'third_party', 'terser'));
  const parse = (path, sourceType) => {
    try {
      return acorn.parse(readFileSync(path, 'utf8'), {ecmaVersion: 2019, sourceType});
    } catch (e) {
      throw new Error(`${path}: ${e.message} (the pages take ES2019 at most)`);
    }
  };
  const print = (ast) => terser.AST_Node.from_mozilla_ast(ast).print_to_string({beautify: false});
  return {
    // The program's script, as emcc wrote it: only held to the syntax.
    check: (path) => parse(path, 'script'),
    script: (path) => print(parse(path, 'script')),
    // A module's body with its exports as plain declarations, and the names they declare.
    module: (path) => {
      const ast = parse(path, 'module');
      const exported = [];
      ast.body = ast.body.map((node) => {
        if (node.type !== 'ExportNamedDeclaration' || !node.declaration) {
          if (/^(Export|Import)/.test(node.type)) throw new Error(`${path}: only \`export const\` and the like`);
          return node;
        }
        const {declaration} = node;
        const ids = declaration.declarations ? declaration.declarations.map((d) => d.id.name) : [declaration.id.name];
        exported.push(...ids);
        return declaration;
      });
      ast.sourceType = 'script';
      return {code: print(ast), exported};
    },
  };
}

// An inline script's text as it goes into the page.
function inline(path, text) {
  // A closing tag inside it would end it early; a comment opener can change how the rest of
  // the element is read.
  if (/<\/script|<!--/i.test(text)) throw new Error(`${path} contains </script or <!--`);
  return text;
}

// The first frame's border: colour 0 of its cells' palette (tools/first_page/cells.hpp).
function borderOf(cells) {
  return `#${cells.subarray(0, 3).toString('hex')}`;
}

// "--name a b --other c" as {name: [a, b], other: [c]}.
function groups(args) {
  const out = {};
  let group = null;
  for (const a of args) {
    if (a.startsWith('--')) out[group = a.slice(2)] = [];
    else if (group) out[group].push(a);
    else throw new Error(`${a}: which group?`);
  }
  return out;
}

// The text layer of the first page as HTML, the shape that text_layer.js builds (and takes
// over): the heading, a paragraph a line, the prompt, each figure with its description and
// its labels.
function layerHtml(linesPath) {
  const lines = readFileSync(linesPath, 'utf8').split('\n').filter(Boolean).map((line) => {
    const at = line.indexOf(': ');
    return {kind: line.slice(0, at), text: escapeHtml(line.slice(at + 2))};
  });
  let html = '';
  let figure = false;
  lines.forEach(({kind, text}, i) => {
    if (kind !== 'label' && figure) {
      html += '</figure>';
      figure = false;
    }
    if (kind === 'figure') {
      html += `<figure aria-labelledby="figure-${i}"><figcaption id="figure-${i}">${text}</figcaption>`;
      figure = true;
    } else if (kind === 'heading') {
      html += `<h1>${text}</h1>`;
    } else {
      html += `<p${kind === 'prompt' ? ' id="prompt"' : ''}>${text}</p>`;
    }
  });
  return figure ? `${html}</figure>` : html;
}

function page(template, scriptPath, wasmPath, firstPath, layerPath, entryPath, out, ...rest) {
  const {frame = [], paint = [], start = [], prelude = [], emscripten: [emscripten] = []} = groups(rest);
  const minify = minifier(emscripten);
  const plain = (paths) => paths.map((p) => inline(p, minify.script(p))).join('\n');
  // A prelude is a helper of the course: one that fails as it starts leaves the program be
  // (guard.js). It runs as the module it is (strict, its names its own) and leaves its one
  // export as a global of the page, undefined where it failed: a property of the window, as
  // a plain script's var would be, so that a page (or a test) may have set it before.
  const guarded = (path) => {
    const {code, exported} = minify.module(path);
    if (exported.length !== 1) throw new Error(`${path}: a prelude exports one name, not ${exported.length}`);
    const [name] = exported;
    const helper = JSON.stringify(basename(path, extname(path)));
    return inline(path, `var ${name}=CourseGuard.run(${helper},()=>{"use strict";${code}return ${name}});`);
  };
  minify.check(scriptPath);
  const program = [...prelude.map(guarded), inline(scriptPath, readFileSync(scriptPath, 'utf8'))].join('\n');
  const first = readFileSync(firstPath);
  const title = escapeHtml(desktopEntry(entryPath)['Name[ru]']);
  const html = readFileSync(template, 'utf8')
      .replaceAll('@TITLE@', title)
      .replace('@BORDER@', borderOf(first))
      .replace('@WASM@', gzipSync(readFileSync(wasmPath), {level: 9}).toString('base64'))
      .replace('@FIRST@', first.toString('base64'))
      .replace('@LAYER@', () => layerHtml(layerPath))
      .replace('@FRAME@', () => plain(frame))
      .replace('@PAINT@', () => plain(paint))
      .replace('@START@', () => plain(start))
      .replace('@SCRIPT@', () => program);
  writeFileSync(out, html);
}

// The template's section, between its @SECTION@ and @END@ comments, once for each program.
function index(template, packagingDir, iconDir, out, ...programs) {
  const html = readFileSync(template, 'utf8');
  const section = /<!-- @SECTION@[^]*?-->\n([^]*?)<!-- @END@ -->\n/.exec(html);
  if (!section) throw new Error(`${template} has no @SECTION@ ... @END@`);
  const sections = programs.map((name) => {
    const entry = desktopEntry(join(packagingDir, `${name}.desktop`));
    const fields = {
      NAME: name,
      ICON: readFileSync(join(iconDir, `${name}.png`)).toString('base64'),
      NUMBER: /раздел (\d+)/.exec(entry['GenericName[ru]'])[1],
      TITLE: escapeHtml(entry['Name[ru]']),
      COMMENT: escapeHtml(entry['Comment[ru]']),
    };
    return section[1].replace(/@([A-Z]+)@/g, (field, key) => fields[key] ?? field);
  });
  writeFileSync(out, html.replace(section[0], () => sections.join('')));
}

// A package of one organization with one item, whose one resource is the page: the least a
// learning platform needs (manifest-1.2.xml, manifest-2004.xml; in 2004 the page itself says
// when the section is completed and passed). The standard's schema files are not shipped
// (nor named), since platforms do not read them.
function manifest(template, entryPath, launch, out) {
  const fields = {
    NAME: launch.replace(/\.html$/, ''),
    TITLE: escapeHtml(desktopEntry(entryPath)['Name[ru]']),
    FILE: escapeHtml(launch),
  };
  writeFileSync(out, readFileSync(template, 'utf8').replace(/@([A-Z]+)@/g, (field, key) => fields[key] ?? field));
}

// The page's own element carries the version (scorm.mjs reads data-scorm): a platform may offer
// both runtimes, and a package must talk to the one it was made for.
function scormPage(version, pagePath, out) {
  const html = readFileSync(pagePath, 'utf8');
  const root = '<html lang="ru">';
  if (!html.includes(root)) throw new Error(`${pagePath} has no ${root}`);
  writeFileSync(out, html.replace(root, () => `<html lang="ru" data-scorm="${version}">`));
}

const [what, ...args] = process.argv.slice(2);
if (what === 'page' && args.length >= 8) page(...args);
else if (what === 'index' && args.length >= 5) index(...args);
else if (what === 'manifest' && args.length === 4) manifest(...args);
else if (what === 'scorm-page' && args.length === 3 && ['1.2', '2004'].includes(args[0])) scormPage(...args);
else {
  console.error('usage: node assemble.mjs page TEMPLATE SCRIPT WASM FIRST_CELLS FIRST_TEXT DESKTOP_ENTRY OUT --emscripten DIR'
      + ' --frame JS... --paint JS... --start JS... [--prelude MODULE...] | index TEMPLATE PACKAGING_DIR ICON_DIR OUT PROGRAM... |'
      + ' manifest TEMPLATE DESKTOP_ENTRY LAUNCH OUT | scorm-page 1.2|2004 PAGE OUT');
  process.exit(2);
}
