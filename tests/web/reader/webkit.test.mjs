// WebKitGTK's MiniBrowser is not listened to with Orca. Orca 43 gives WebKitGTK a script of
// its own (toolkits/WebKitGtk) built on its default script, without the live-region support
// of its script for Firefox and Chromium: tried on the private desktop, the arrival said the
// window, the field's name and the title, and no page turn said anything of the page but
// Orca's own echo of the key ("return"). The page's tree in WebKit is checked by the page
// tests (text.test.mjs); said here, so that every run reports it.
import {test} from 'node:test';

test('webkit with Orca', {skip: 'Orca 43 does not speak live regions in WebKitGTK (no web script for it)'}, () => {});
