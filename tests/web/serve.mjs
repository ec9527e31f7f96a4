// The built site from a static web server on this machine's loopback: only the files named,
// as a school's server would send them.
import {readFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import {join} from 'node:path';
import {siteDir} from './site.mjs';

const kHtml = {'content-type': 'text/html; charset=utf-8'};

// The server's address, once it listens on a free port of the loopback.
export async function listen(server) {
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return `http://127.0.0.1:${server.address().port}`;
}

// {base: the server's address, close()}.
export async function serveSite(files) {
  const server = createServer(async (req, res) => {
    const name = new URL(req.url, 'http://localhost').pathname.slice(1);
    if (!files.includes(name)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, kHtml);
    res.end(await readFile(join(siteDir(), name)));
  });
  return {base: await listen(server), close: () => server.close()};
}

// One page sent as a slow line brings it: up to `before` (a text of the page) at once, the
// rest when the test calls release(). {base: the server's address, sent: resolves when the
// first part is out, release(), close()}.
export async function servePageInTwo(name, before) {
  const html = await readFile(join(siteDir(), name));
  const at = html.indexOf(before);
  if (at < 0) throw new Error(`${name} has no ${before}`);
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  let sent;
  const firstSent = new Promise((resolve) => { sent = resolve; });
  const server = createServer(async (req, res) => {
    res.writeHead(200, kHtml);
    res.write(html.subarray(0, at), sent);
    await released;
    res.end(html.subarray(at));
  });
  return {base: await listen(server), sent: firstSent, release, close: () => { release(); server.close(); }};
}
