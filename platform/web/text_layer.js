// The page's text for screen readers (an Emscripten JS library): at each wait the program
// hands over the screen's text in reading order and what changed since the last wait. The
// first becomes the hidden text layer (heading, rows, figures, the prompt), the second is
// spoken through the polite live region. The canvas stays the picture.
mergeInto(LibraryManager.library, {
  $CourseText__postset: 'CourseGuard.run("text layer", CourseText.init);',
  $CourseText: {
    KINDS: {heading: 'H1', text: 'P', prompt: 'P', label: 'P'},
    shown: [],  // the layer's lines as last built: {kind, text, node}
    layer: '',  // and as the program handed them over

    // "kind: text" lines, as the screen library formats them.
    parse: function(lines) {
      return lines.split('\n').filter(Boolean).map(function(line) {
        var at = line.indexOf(': ');
        return {kind: line.slice(0, at), text: line.slice(at + 2)};
      });
    },

    // Builds the layer anew only when its shape changed; otherwise only the lines whose
    // text changed are touched, so a reader's place in the page survives typing.
    showLayer: function(lines) {
      var layer = document.getElementById('text');
      var shown = CourseText.shown;
      var same = lines.length === shown.length && lines.every(function(l, i) { return l.kind === shown[i].kind; });
      if (same) {
        lines.forEach(function(l, i) {
          if (shown[i].text !== l.text) {
            shown[i].node.textContent = l.text;
            shown[i].text = l.text;
          }
        });
        return;
      }
      var built = [];
      var figure = null;
      var parts = document.createDocumentFragment();
      lines.forEach(function(l) {
        var node;
        if (l.kind === 'figure') {
          figure = document.createElement('figure');
          node = document.createElement('figcaption');
          node.id = 'figure-' + built.length;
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
        built.push({kind: l.kind, text: l.text, node: node});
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
    speak: function(text) {
      if (!CourseText.ready) {
        // Before the page has loaded, a reader is still busy with the page's arrival (Orca
        // resets its live regions when the load completes): kept until then (arrive).
        CourseText.pending = CourseText.pending ? CourseText.pending + '\n' + text : text;
        return;
      }
      document.getElementById('spoken').replaceChildren(document.createTextNode(text));
    },
    ready: false,
    pending: '',

    // The page has loaded and painted: the field takes the focus now, when a reader attends
    // to the page (so that it passes the first ENTER on rather than taking it to enter the
    // field), and what was said before is said.
    arrive: function() {
      var typing = document.getElementById('typing');
      if (document.activeElement === typing) typing.blur();
      typing.focus({preventScroll: true});
      CourseText.ready = true;
      var text = CourseText.pending;
      CourseText.pending = '';
      if (text) CourseText.speak(text);
    },

    // The first page's layer came with the page (the build wrote it from the same render):
    // taken over as if built here, so that the program's own first layer changes nothing.
    adopt: function() {
      var shown = [];
      var add = function(kind, node) { shown.push({kind: kind, text: node.textContent, node: node}); };
      Array.prototype.forEach.call(document.getElementById('text').children, function(node) {
        if (node.tagName === 'FIGURE') {
          Array.prototype.forEach.call(node.children, function(part) { add(part.tagName === 'FIGCAPTION' ? 'figure' : 'label', part); });
        } else {
          add(node.tagName === 'H1' ? 'heading' : node.id === 'prompt' ? 'prompt' : 'text', node);
        }
      });
      CourseText.shown = shown;
      CourseText.layer = shown.map(function(l) { return l.kind + ': ' + l.text + '\n'; }).join('');
    },

    init: function() {
      CourseText.adopt();
      // After the load event's own paint.
      var after = function() {
        courseAfterPaint(window, function() { CourseGuard.run('text layer', CourseText.arrive); });
      };
      if (document.readyState === 'complete') after();
      else addEventListener('load', after, {once: true});
      // A reader that reads the page itself (browse mode, say-all from the top) puts its caret
      // into the text layer's lines, and by then it has taken what was said: the copy goes,
      // or it would be read a second time after the layer. Only a caret in a line's text
      // counts: rebuilding the layer or a line leaves the selection on an element, and what
      // the page is about to say must not go with it.
      document.addEventListener('selectionchange', function() {
        var at = document.getSelection();
        var node = at && at.focusNode;
        if (!node || node.nodeType !== Node.TEXT_NODE) return;
        if (document.getElementById('text').contains(node) || document.getElementById('spoken').contains(node)) {
          CourseText.quiet();
        }
      });
    },

    // A key answers what was said: it goes, so that reading the page from the top does not
    // meet it a second time after the text layer.
    hush: function() {
      CourseText.pending = '';
      CourseText.quiet();
    },

    quiet: function() {
      var spoken = document.getElementById('spoken');
      if (spoken.firstChild) spoken.replaceChildren();
    },

    show: function(layer, spoken) {
      if (layer !== CourseText.layer) {
        CourseText.layer = layer;
        CourseText.showLayer(CourseText.parse(layer));
      }
      // The prompt is no description of the field: a description that changes with each
      // typed character is read again after each one. A new prompt is in what is said.
      if (spoken) CourseText.speak(CourseText.parse(spoken).map(function(l) { return l.text; }).join('\n'));
      else CourseText.quiet();
    },
  },

  course_web_text__deps: ['$CourseText'],
  course_web_text: function(layer, layerLength, spoken, spokenLength) {
    var shown = UTF8ToString(layer, layerLength);
    var said = UTF8ToString(spoken, spokenLength);
    CourseGuard.run('text layer', function() { CourseText.show(shown, said); });
  },
});
