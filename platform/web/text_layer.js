// The page's text for screen readers (an Emscripten JS library): at each wait the program
// hands over the screen's text in reading order and what changed since the last wait. The
// first becomes the hidden text layer (heading, rows, figures, the prompt), the second is
// spoken through the polite live region. The canvas stays the picture.
mergeInto(LibraryManager.library, {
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

    // A new node each time: a verdict written again is spoken again. What was said stays
    // until the next key (see hush), so that it can be read again at leisure.
    speak: function(lines) {
      var spoken = document.getElementById('spoken');
      var parts = document.createDocumentFragment();
      lines.forEach(function(l) {
        var p = document.createElement('p');
        p.textContent = l.text;
        parts.appendChild(p);
      });
      spoken.replaceChildren(parts);
    },

    // A key answers what was said: it goes, so that reading the page from the top does not
    // meet it a second time after the text layer.
    hush: function() {
      var spoken = document.getElementById('spoken');
      if (spoken.firstChild) spoken.replaceChildren();
    },

    show: function(layer, spoken) {
      if (layer !== CourseText.layer) {
        CourseText.layer = layer;
        var lines = CourseText.parse(layer);
        CourseText.showLayer(lines);
        var typing = document.getElementById('typing');
        if (lines.some(function(l) { return l.kind === 'prompt'; })) typing.setAttribute('aria-describedby', 'prompt');
        else typing.removeAttribute('aria-describedby');
      }
      if (spoken) CourseText.speak(CourseText.parse(spoken));
      else CourseText.hush();
    },
  },

  course_web_text__deps: ['$CourseText'],
  course_web_text: function(layer, layerLength, spoken, spokenLength) {
    CourseText.show(UTF8ToString(layer, layerLength), UTF8ToString(spoken, spokenLength));
  },
});
