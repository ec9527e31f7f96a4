// Writes the pages of the web build, each one self-contained:
//   node assemble.mjs page TEMPLATE SCRIPT DESKTOP_ENTRY OUT   a program's page, its script inline
//   node assemble.mjs index PACKAGING_DIR ICON_DIR OUT         the index of the three sections
// Titles and descriptions come from the programs' desktop entries, so they are written once.
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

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

function page(template, scriptPath, entryPath, out) {
  const script = readFileSync(scriptPath, 'utf8');
  // The script is inline: a closing tag inside it would end it early.
  if (/<\/script/i.test(script)) throw new Error(`${scriptPath} contains </script`);
  const title = escapeHtml(desktopEntry(entryPath)['Name[ru]']);
  const html = readFileSync(template, 'utf8')
      .replaceAll('@TITLE@', title)
      .replace('@SCRIPT@', () => script);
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
</a>`;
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

const [what, ...args] = process.argv.slice(2);
if (what === 'page' && args.length === 4) page(...args);
else if (what === 'index' && args.length === 3) index(...args);
else {
  console.error('usage: node assemble.mjs page TEMPLATE SCRIPT DESKTOP_ENTRY OUT | index PACKAGING_DIR ICON_DIR OUT');
  process.exit(2);
}
