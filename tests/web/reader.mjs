// What a screen reader gets from a course page: the accessibility tree under the page's main
// landmark, as the "kind: text" lines of course-replay --text, and the text field that takes
// the keys (its name, its description, whether it has the focus).
export async function readerView(page) {
  const tree = await page.page.accessibility.snapshot({interestingOnly: false});
  const find = (node, role) => {
    if (node.role === role) return node;
    for (const child of node.children || []) {
      const found = find(child, role);
      if (found) return found;
    }
    return null;
  };
  const text = (node) => (node.role === 'StaticText' ? node.name : (node.children || []).map(text).join(''));
  const lines = [];
  const read = (node, inFigure) => {
    if (node.role === 'heading') lines.push(`heading: ${text(node)}`);
    else if (node.role === 'figure') {
      lines.push(`figure: ${node.name}`);
      for (const child of node.children || []) if (child.role === 'paragraph') read(child, true);
    } else if (node.role === 'paragraph') lines.push(`${inFigure ? 'label' : 'text'}: ${text(node)}`);
    else for (const child of node.children || []) read(child, inFigure);
  };
  const main = find(tree, 'main');
  if (main) read(main, false);
  const field = find(tree, 'textbox');
  return {lines, field: field && {name: field.name, description: field.description || '', focused: !!field.focused}};
}

// The lines of a course-replay --text file; the prompt reads as text in the tree.
export function textLines(file) {
  const lines = file.split('\n').filter(Boolean);
  return {
    layer: lines,
    tree: lines.map((l) => l.replace(/^prompt: /, 'text: ')),
    spoken: lines.map((l) => l.slice(l.indexOf(': ') + 2)),
  };
}
