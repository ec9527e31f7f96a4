// Writes the pages of the web build, each one self-contained:
//   node assemble.mjs page TEMPLATE SCRIPT WASM FIRST_CELLS FIRST_TEXT DESKTOP_ENTRY OUT --frame JS... --paint JS... --start JS...
//                     [--prelude JS...]
//       a program's page: the program's script and WebAssembly inline (gzipped), its first
//       frame by character cells and that frame's text layer (FIRST_TEXT, "kind: text" lines) as HTML; the plain
//       script that paints that frame, the plain scripts that place it, scripts that run after the page
//       is parsed and start the program, and preludes put before the program's script, each
//       one guarded so that its failure leaves the program running
//   node assemble.mjs index PACKAGING_DIR ICON_DIR OUT         the index of the three sections
//   node assemble.mjs manifest 1.2|2004 DESKTOP_ENTRY LAUNCH OUT   the imsmanifest.xml of a SCORM package
//                                                     whose one SCO is the page LAUNCH
//   node assemble.mjs scorm-page 1.2|2004 PAGE OUT     a program's page for that package: it says its
//                                                     version, so that it takes that runtime first
// Titles and descriptions come from the programs' desktop entries, so they are written once.
import {readFileSync, writeFileSync} from 'node:fs';
import {basename, join} from 'node:path';
import {gzipSync} from 'node:zlib';

const kPrograms = ['gaslaws', 'heatcap', 'firstlaw'];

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

// The page has a size budget: the prelude, a plain hand-written script, goes in without its
// comment lines and indentation.
function compact(text) {
  return text.split('\n').map((line) => line.trim()).filter((line) => line && !line.startsWith('//')).join('\n');
}

// An inline script's text as it goes into the page.
function inline(path, shape = (text) => text) {
  const text = shape(readFileSync(path, 'utf8'));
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
  const {frame = [], paint = [], start = [], prelude = []} = groups(rest);
  const plain = (paths) => paths.map((p) => inline(p, compact)).join('\n');
  // A prelude is a helper of the course: one that fails as it starts leaves the program be
  // (guard.js). Its var declarations stay global inside the block.
  const guarded = (path) => `try {\n${inline(path, compact)}\n} catch (e) { CourseGuard.failure('${basename(path, '.js')}', e); }`;
  const program = [...prelude.map(guarded), inline(scriptPath)].join('\n');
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

function index(packagingDir, iconDir, out) {
  const sections = kPrograms.map((name) => {
    const entry = desktopEntry(join(packagingDir, `${name}.desktop`));
    const icon = readFileSync(join(iconDir, `${name}.png`)).toString('base64');
    const number = /раздел (\d+)/.exec(entry['GenericName[ru]'])[1];
    return `<a class="section" href="${name}.html">
<img src="data:image/png;base64,${icon}" width="128" height="128" alt="">
<span><b>Раздел ${number}. ${escapeHtml(entry['Name[ru]'])}</b><br>${escapeHtml(entry['Comment[ru]'])}</span>
</a>
<p class="print">Для печати: <a href="${name}.pdf">страницы раздела</a>, <a href="${name}-key.pdf">ключ для учителя</a> (PDF)</p>`;
  });
  writeFileSync(out, `<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Термодинамика идеальных газов</title>
<style>
body { margin: 0 auto; max-width: 46em; padding: 1em; background: #0000aa; color: #fff; font: 18px/1.5 sans-serif; }
h1 { color: #ffff55; font-size: 1.6em; }
.section { display: flex; gap: 1em; align-items: center; margin: 1em 0; padding: 0.8em; color: #fff;
  text-decoration: none; border: 2px solid #fff; border-radius: 0.4em; }
.section:hover, .section:focus { background: #5555ff; }
.section img { flex: none; }
/* A phone's width leaves the titles too little beside a full-size icon; a word longer than
   its line still breaks rather than spill out of its box. */
.section span { min-width: 0; overflow-wrap: break-word; }
@media (max-width: 32em) { .section img { width: 64px; height: 64px; } }
p { color: #aaaaaa; }
.print { margin: -0.6em 0 1.4em 0.8em; }
.print a { color: #fff; }
</style>
</head>
<body>
<h1>Термодинамика идеальных газов</h1>
${sections.join('\n')}
<p>ENTER — дальше, ESC — выход, Alt+Enter или F11 — во весь экран.</p>
</body>
</html>
`);
}

// A package of one organization with one item, whose one resource is the page: the least a
// learning platform needs. The standard's schema files are not shipped (nor named), since
// platforms do not read them.
function manifest(version, entryPath, launch, out) {
  const entry = desktopEntry(entryPath);
  const title = escapeHtml(entry['Name[ru]']);
  const name = launch.replace(/\.html$/, '');
  const file = escapeHtml(launch);
  const v12 = version === '1.2';
  const namespaces = v12
    ? `xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"`
    : `xmlns="http://www.imsglobal.org/xsd/imscp_v1p1"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_v1p3"
          xmlns:imsss="http://www.imsglobal.org/xsd/imsss"`;
  // In 2004 the page itself says when the section is completed and passed.
  const sequencing = v12 ? '' : `
        <imsss:sequencing>
          <imsss:deliveryControls completionSetByContent="true" objectiveSetByContent="true"/>
        </imsss:sequencing>`;
  writeFileSync(out, `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="thermo-course-${name}-scorm${v12 ? '12' : '2004'}" version="1"
          ${namespaces}>
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>${v12 ? '1.2' : '2004 4th Edition'}</schemaversion>
  </metadata>
  <organizations default="${name}-organization">
    <organization identifier="${name}-organization">
      <title>${title}</title>
      <item identifier="${name}-item" identifierref="${name}-sco"${v12 ? ' isvisible="true"' : ''}>
        <title>${title}</title>${sequencing}
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="${name}-sco" type="webcontent" adlcp:${v12 ? 'scormtype' : 'scormType'}="sco" href="${file}">
      <file href="${file}"/>
    </resource>
  </resources>
</manifest>
`);
}

// The page's own element carries the version (scorm.js reads data-scorm): a platform may offer
// both runtimes, and a package must talk to the one it was made for.
function scormPage(version, pagePath, out) {
  const html = readFileSync(pagePath, 'utf8');
  const root = '<html lang="ru">';
  if (!html.includes(root)) throw new Error(`${pagePath} has no ${root}`);
  writeFileSync(out, html.replace(root, () => `<html lang="ru" data-scorm="${version}">`));
}

const [what, ...args] = process.argv.slice(2);
if (what === 'page' && args.length >= 8) page(...args);
else if (what === 'index' && args.length === 3) index(...args);
else if (what === 'manifest' && args.length === 4 && ['1.2', '2004'].includes(args[0])) manifest(...args);
else if (what === 'scorm-page' && args.length === 3 && ['1.2', '2004'].includes(args[0])) scormPage(...args);
else {
  console.error('usage: node assemble.mjs page TEMPLATE SCRIPT WASM FIRST_CELLS FIRST_TEXT DESKTOP_ENTRY OUT --frame JS... --paint JS...'
      + ' --start JS... [--prelude JS...] | index PACKAGING_DIR ICON_DIR OUT |'
      + ' manifest 1.2|2004 DESKTOP_ENTRY LAUNCH OUT | scorm-page 1.2|2004 PAGE OUT');
  process.exit(2);
}
