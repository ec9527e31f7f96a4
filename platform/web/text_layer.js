// The page's text for screen readers (an Emscripten JS library): at each wait the program
// hands over the screen's text in reading order and what changed since the last wait. The
// first becomes the hidden text layer (heading, rows, figures, the prompt), the second is
// spoken through the polite live region. The canvas stays the picture.
// (Emscripten copies the library's objects as text, so their functions are arrows; its
// dead-code pass drops names declared by destructuring, so there are none.)
mergeInto(LibraryManager.library, {
  $CourseText__postset: 'CourseGuard.run("text layer", CourseText.init);',
  $CourseText: {
    KINDS: {heading: 'H1', text: 'P', prompt: 'P', label: 'P'},
    shown: [],  // the layer's lines as last built: {kind, text, node}
    layer: '',  // and as the program handed them over

    // "kind: text" lines, as the screen library formats them.
    parse: (lines) => lines.split('\n').filter(Boolean).map((line) => {
      const at = line.indexOf(': ');
      return {kind: line.slice(0, at), text: line.slice(at + 2)};
    }),

    // Builds the layer anew only when its shape changed; otherwise only the lines whose
    // text changed are touched, so a reader's place in the page survives typing.
    showLayer: (lines) => {
      const layer = document.getElementById('text');
      const shown = CourseText.shown;
      const same = lines.length === shown.length && lines.every((l, i) => l.kind === shown[i].kind);
      if (same) {
        lines.forEach((l, i) => {
          if (shown[i].text !== l.text) {
            shown[i].node.textContent = l.text;
            shown[i].text = l.text;
          }
        });
        return;
      }
      const built = [];
      let figure = null;
      const parts = document.createDocumentFragment();
      lines.forEach((l) => {
        let node;
        if (l.kind === 'figure') {
          figure = document.createElement('figure');
          node = document.createElement('figcaption');
          node.id = `figure-${built.length}`;
          figure.setAttribute('aria-labelledby', node.id);
          figure.appendChild(node);
          parts.appendChild(figure);
        } else {
          node = document.createElement(CourseText.KINDS[l.kind] || 'P');
          if (l.kind === 'prompt') node.id = 'prompt';
          (l.kind === 'label' && figure ? figure : parts).appendChild(node);
          if (l.kind !== 'label') figure = null;
        }
        node.textContent = l.text;
        built.push({kind: l.kind, text: l.text, node});
      });
      layer.replaceChildren(parts);
      CourseText.shown = built;
    },

    // One announcement is one text node, its lines joined by line breaks: readers take one
    // insertion as one message, whole and in order, where one element per line reached them
    // as many (Chromium in no fixed order; Orca, behind, keeps only the newest insertion of
    // an element). A new node each time, so that a verdict written again is spoken again,
    // and a bare text node, so that the message travels in the insertion's own event. What
    // was said stays until the next key (see hush).
    speak: (text) => {
      if (!CourseText.ready) {
        // Before the page has loaded, a reader is still busy with the page's arrival (Orca
        // resets its live regions when the load completes): kept until then (arrive).
        CourseText.pending = CourseText.pending ? `${CourseText.pending}\n${text}` : text;
        return;
      }
      document.getElementById('spoken').replaceChildren(document.createTextNode(text));
    },
    ready: false,
    pending: '',

    // The page has loaded and painted: the field takes the focus now, when a reader attends
    // to the page (so that it passes the first ENTER on rather than taking it to enter the
    // field), and what was said before is said.
    arrive: () => {
      const typing = document.getElementById('typing');
      if (document.activeElement === typing) typing.blur();
      typing.focus({preventScroll: true});
      CourseText.ready = true;
      const text = CourseText.pending;
      CourseText.pending = '';
      if (text) CourseText.speak(text);
    },

    // The first page's layer came with the page (the build wrote it from the same render):
    // taken over as if built here, so that the program's own first layer changes nothing.
    adopt: () => {
      const shown = [];
      const add = (kind, node) => shown.push({kind, text: node.textContent, node});
      for (const node of Array.from(document.getElementById('text').children)) {
        if (node.tagName === 'FIGURE') {
          for (const part of Array.from(node.children)) add(part.tagName === 'FIGCAPTION' ? 'figure' : 'label', part);
        } else {
          add(node.tagName === 'H1' ? 'heading' : node.id === 'prompt' ? 'prompt' : 'text', node);
        }
      }
      CourseText.shown = shown;
      CourseText.layer = shown.map((l) => `${l.kind}: ${l.text}\n`).join('');
    },

    init: () => {
      CourseText.adopt();
      // After the load event's own paint.
      const after = () => {
        courseAfterPaint(window, () => CourseGuard.run('text layer', CourseText.arrive));
      };
      if (document.readyState === 'complete') after();
      else addEventListener('load', after, {once: true});
      // A reader that reads the page itself (browse mode, say-all from the top) puts its caret
      // into the text layer's lines, and by then it has taken what was said: the copy goes,
      // or it would be read a second time after the layer. Only a caret in a line's text
      // counts: rebuilding the layer or a line leaves the selection on an element, and what
      // the page is about to say must not go with it.
      document.addEventListener('selectionchange', () => {
        const at = document.getSelection();
        const node = at && at.focusNode;
        if (!node || node.nodeType !== Node.TEXT_NODE) return;
        if (document.getElementById('text').contains(node) || document.getElementById('spoken').contains(node)) {
          CourseText.quiet();
        }
      });
    },

    // A key answers what was said: it goes, so that reading the page from the top does not
    // meet it a second time after the text layer.
    hush: () => {
      CourseText.pending = '';
      CourseText.quiet();
    },

    quiet: () => {
      const spoken = document.getElementById('spoken');
      if (spoken.firstChild) spoken.replaceChildren();
    },

    show: (layer, spoken) => {
      if (layer !== CourseText.layer) {
        CourseText.layer = layer;
        CourseText.showLayer(CourseText.parse(layer));
      }
      // The prompt is no description of the field: a description that changes with each
      // typed character is read again after each one. A new prompt is in what is said.
      if (spoken) CourseText.speak(CourseText.parse(spoken).map((l) => l.text).join('\n'));
      else CourseText.quiet();
    },
  },

  course_web_text__deps: ['$CourseText'],
  course_web_text: function(layer, layerLength, spoken, spokenLength) {
    const shown = UTF8ToString(layer, layerLength);
    const said = UTF8ToString(spoken, spokenLength);
    CourseGuard.run('text layer', () => CourseText.show(shown, said));
  },
});
