// A small static server for the page: listens on 127.0.0.1 only and answers GET and HEAD with regular
// files under the page folder, nothing outside it (no "..", no links leading out). A file with a
// precompressed ".gz" beside it goes out compressed to a browser that takes gzip.
// Usage: node web/serve.mjs PAGE_FOLDER [--port N]   (N 0: any free port). Prints the address.
import { createServer } from 'node:http';
import { promises as fs, createReadStream } from 'node:fs';
import path from 'node:path';

const args = process.argv.slice(2);
if (args.length < 1) {
  console.error('usage: serve.mjs PAGE_FOLDER [--port N]');
  process.exit(2);
}
const root = await fs.realpath(args[0]);
const portAt = args.indexOf('--port');
const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.svg': 'image/svg+xml', '.ico': 'image/x-icon',
};

// The file a request path names, or null when it names nothing servable under the root.
async function resolve(urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0') || decoded.includes('\\')) return null;
  if (decoded.endsWith('/')) decoded += 'index.html';
  const wanted = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  let real;
  try {
    real = await fs.realpath(wanted);
  } catch {
    return null;
  }
  const inside = path.relative(root, real);
  if (inside === '' || inside.startsWith('..') || path.isAbsolute(inside)) return null;
  const stat = await fs.stat(real);
  return stat.isFile() ? { file: real, size: stat.size } : null;
}

const server = createServer(async (req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const urlPath = (req.url || '/').split('?')[0];
  const found = await resolve(urlPath).catch(() => null);
  if (!found) {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const headers = {
    'Content-Type': types[path.extname(found.file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  };
  let file = found.file;
  let size = found.size;
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
    const packed = await resolve(urlPath.replace(/\/$/, '/index.html') + '.gz').catch(() => null);
    if (packed) {
      file = packed.file;
      size = packed.size;
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
  }
  headers['Content-Length'] = size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') {
    res.end();
    return;
  }
  createReadStream(file).pipe(res);
});

server.listen(port, '127.0.0.1', () => {
  console.log(`Slot Fit is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
});
for (const sig of ['SIGINT', 'SIGTERM']) process.on(sig, () => server.close(() => process.exit(0)));
