// What the page's scripts use of the DOM that the oldest engines the pages are made for
// (README) lack: each fallback only where the engine has none. A plain script that runs
// before all the others.
(() => {
  'use strict';
  // Before Safari 14, Chrome 86 and Firefox 78.
  if (!Element.prototype.replaceChildren) {
    Element.prototype.replaceChildren = function(...nodes) {
      while (this.firstChild) this.removeChild(this.firstChild);
      for (const node of nodes) this.appendChild(typeof node === 'string' ? document.createTextNode(node) : node);
    };
  }
  // Before Safari 14 a media query list takes listeners only through addListener.
  const queries = window.MediaQueryList && MediaQueryList.prototype;
  if (queries && typeof queries.addEventListener !== 'function' && queries.addListener) {
    queries.addEventListener = function(type, listener) { if (type === 'change') this.addListener(listener); };
    queries.removeEventListener = function(type, listener) { if (type === 'change') this.removeListener(listener); };
  }
  if (!window.requestAnimationFrame) {
    window.requestAnimationFrame = (callback) => setTimeout(() => callback(Date.now()), 16);
  }
  // Only what the page does with a channel: one message to port1's onmessage, in a task.
  if (!window.MessageChannel) {
    window.MessageChannel = function() {
      const port1 = {onmessage: null};
      this.port1 = port1;
      this.port2 = {
        postMessage: (data) => setTimeout(() => { if (port1.onmessage) port1.onmessage({data}); }, 0),
      };
    };
  }
})();
