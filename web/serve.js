#!/usr/bin/env node
// Serves the page: node web/serve.js [--port 8080] [--host 127.0.0.1] [--build DIR]
//   /                 the page (this folder)
//   /engine/          the WebAssembly build (DIR, default ../build-wasm)
//   /node_modules/    the board, rules and chart libraries (npm ci in web/)
// Every answer carries the cross-origin isolation headers: without them the
// browser gives the page no SharedArrayBuffer, and the engine could not read
// its input while it searches.
'use strict';

const http = require('node:http');
const path = require('node:path');
const fs = require('node:fs');

function usage(message) {
  if (message) process.stderr.write(`serve.js: ${message}\n`);
  process.stderr.write('usage: node web/serve.js [--port N] [--host ADDRESS] [--build DIR]\n');
  process.exit(2);
}

const options = { port: 8080, host: '127.0.0.1', build: path.join(__dirname, '..', 'build-wasm') };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  const [name, value] = [args[i], args[i + 1]];
  if (value === undefined) usage(`${name} needs a value`);
  if (name === '--port') {
    options.port = Number(value);
    if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) usage(`bad port ${value}`);
  } else if (name === '--host') {
    options.host = value;
  } else if (name === '--build') {
    options.build = path.resolve(value);
  } else {
    usage(`unknown option ${name}`);
  }
}

let sirv;
try {
  sirv = require('sirv');
} catch {
  process.stderr.write('serve.js: the libraries are missing; run "npm ci" in web/ first\n');
  process.exit(1);
}
if (!fs.existsSync(path.join(options.build, 'ombrix.js'))) {
  process.stderr.write(`serve.js: warning: no ${path.join(options.build, 'ombrix.js')} yet; ` +
    'the page will say that the engine failed to load until it is built (README, WebAssembly)\n');
}

// dev: files are read at each request, so a rebuilt engine is served at once.
const serveOptions = { dev: true, etag: true };
const mounts = [
  ['/engine/', sirv(options.build, serveOptions)],
  ['/node_modules/', sirv(path.join(__dirname, 'node_modules'), serveOptions)],
  ['/', sirv(__dirname, serveOptions)],
];

function notFound(res) {
  res.statusCode = 404;
  res.setHeader('Content-Type', 'text/plain; charset=utf-8');
  res.end('not found\n');
}

const server = http.createServer((req, res) => {
  res.setHeader('Cross-Origin-Opener-Policy', 'same-origin');
  res.setHeader('Cross-Origin-Embedder-Policy', 'require-corp');
  res.setHeader('Cross-Origin-Resource-Policy', 'same-origin');
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.statusCode = 405;
    res.end();
    return;
  }
  for (const [prefix, handler] of mounts) {
    if (!req.url.startsWith(prefix)) continue;
    req.url = req.url.slice(prefix.length - 1);
    handler(req, res, () => notFound(res));
    return;
  }
  notFound(res);
});

server.on('error', (error) => {
  process.stderr.write(`serve.js: cannot listen on ${options.host}:${options.port}: ${error.message}\n`);
  process.exit(1);
});
server.listen(options.port, options.host, () => {
  const { port } = server.address();
  const host = options.host.includes(':') ? `[${options.host}]` : options.host;
  process.stdout.write(`Ombrix page: http://${host}:${port}/\n`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
