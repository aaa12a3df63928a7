// The page in a real browser (Debian's chromium, headless, driven by
// puppeteer-core), served by web/serve.js with the WebAssembly build: a new
// user's first minutes. Needs the build (OMBRIX_WASM_DIR, default
// ../../build-wasm); leaves a screenshot there (screenshot.png).
//   node --test web/test/browser.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import sirv from 'sirv';
import { Chess } from 'chess.js';

const web = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const buildDir = path.resolve(process.env.OMBRIX_WASM_DIR || path.join(web, '..', 'build-wasm'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

let browser;
let page;
let profile;
const servers = [];
const pageErrors = [];

// Starts web/serve.js on a free port; resolves to its address.
function startServer(args = []) {
  const server = spawn(process.execPath, [path.join(web, 'serve.js'), '--port', '0', ...args],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  servers.push(server);
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const match = text.match(/http:\/\/\S+\//);
      if (match) resolve(match[0]);
    });
    server.on('exit', (code) => reject(new Error(`serve.js ended with status ${code}`)));
  });
}

// watch: script errors and console warnings of this page count as faults.
async function openPage(url, watch = false) {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1280, height: 900 });
  if (watch) {
    tab.on('pageerror', (error) => pageErrors.push(error.message));
    tab.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'warn') pageErrors.push(`${message.type()}: ${message.text()}`);
    });
  }
  await tab.goto(url);
  return tab;
}

const text = (selector) => page.$eval(selector, (element) => element.textContent.trim());

async function waitForText(selector, pattern, timeout = 10000) {
  await page.waitForFunction((sel, source) => new RegExp(source).test(document.querySelector(sel).textContent),
    { timeout, polling: 20 }, selector, pattern.source);
  return text(selector);
}

const moveCount = () => page.$$eval('#moves button', (buttons) => buttons.length);
const fen = () => page.$eval('#fen', (input) => input.value);

async function squareCentre(square) {
  const box = await (await page.$(`#board [data-square="${square}"]`)).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function clickMove(from, to) {
  for (const square of [from, to]) {
    const { x, y } = await squareCentre(square);
    await page.mouse.click(x, y);
    await new Promise((resolve) => setTimeout(resolve, 60));
  }
}

async function dragMove(from, to) {
  const start = await squareCentre(from);
  const end = await squareCentre(to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps: 8 });
  await page.mouse.up();
}

// The first of the preferred moves that is legal in the page's position.
async function pickMove(preferred) {
  const legal = new Chess(await fen()).moves({ verbose: true }).map((move) => move.from + move.to);
  const move = preferred.find((candidate) => legal.includes(candidate)) || legal[0];
  return [move.slice(0, 2), move.slice(2, 4)];
}

before(async () => {
  assert.ok(existsSync(path.join(buildDir, 'ombrix.js')), `no WebAssembly build in ${buildDir}`);
  profile = mkdtempSync(path.join(tmpdir(), 'ombrix-chromium-'));
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  page = await openPage(await startServer(['--build', buildDir]), true);
});

after(async () => {
  await browser?.close();
  for (const server of servers) server.kill();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

test('the engine loads and the page says whose move it is', async () => {
  const status = await waitForText('#status', /Your move \(White\)/, 30000);
  assert.match(status, /Your move/);
  const log = await text('#console-log');
  assert.match(log, /^uciok $/m);
  assert.match(log, /^readyok ?$/m);
});

test('moves by click and by drag are answered within the time per move', async () => {
  await page.select('#move-time', '500');
  const openings = [['e2e4', 'd2d4'], ['g1f3', 'b1c3'], ['f1c4', 'f1e2', 'd2d3']];
  for (const [index, preferred] of openings.entries()) {
    const before = await moveCount();
    const [from, to] = await pickMove(preferred);
    const sent = Date.now();
    if (index === 1) await dragMove(from, to);
    else await clickMove(from, to);
    await page.waitForFunction((count) => document.querySelectorAll('#moves button').length === count,
      { timeout: 10000, polling: 20 }, before + 2);
    const elapsed = Date.now() - sent;
    console.log(`move ${index + 1}: Ombrix answered ${elapsed} ms after the click`);
    // Half a second to think; the rest is slack for a busy machine.
    assert.ok(elapsed < 500 + 2500, `the reply took ${elapsed} ms`);
    const status = await waitForText('#status', /Ombrix played .*Your move/);
    assert.match(status, /^Ombrix played [A-Za-z0-9+#=-]+\. Your move \(White\)\.$/);
    assert.match(await text('#depth'), /^\d+$/);
    assert.match(await text('#score'), /^([+−]?\d+\.\d\d|(White|Black) mates in \d+)$/);
    assert.match(await text('#pv'), /^\d+\.{1,3} /);
  }
  const evaluated = Number(await page.$eval('#graph', (element) => element.dataset.evaluated));
  assert.ok(evaluated >= 5, `${evaluated} positions on the evaluation graph`);
});

test('an illegal move is refused with a message, and nothing changes', async () => {
  const [count, position] = [await moveCount(), await fen()];
  await clickMove('a1', 'a5');
  const message = await waitForText('#move-message', /Illegal move/);
  assert.equal(message, 'Illegal move: the rook on a1 cannot go to a5.');
  assert.equal(await moveCount(), count);
  assert.equal(await fen(), position);
});

test('analysis runs, answers isready meanwhile, and stops within a second', async () => {
  await page.click('#tab-analyse');
  await page.click('#analyse-start');
  await waitForText('#status', /^Analysing/);
  await page.waitForFunction(() => Number(document.querySelector('#depth').textContent) >= 5, { timeout: 20000 });

  // isready during the search, typed into the engine console.
  await page.click('#console summary');
  await page.type('#console-input', 'isready');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => {
    const log = document.querySelector('#console-log').textContent;
    return /\nreadyok \n/.test(log.slice(log.lastIndexOf('> isready')));
  }, { timeout: 1000, polling: 10 });
  assert.match(await text('#status'), /^Analysing/, 'still analysing after isready');
  await page.click('#console summary');

  const clicked = Date.now();
  await page.click('#analyse-stop');
  const status = await waitForText('#status', /^Analysis stopped\. Best move: /, 1000);
  const stopMs = Date.now() - clicked;
  console.log(`analysis stopped ${stopMs} ms after the click on Stop`);
  assert.ok(stopMs < 1000, `stopped after ${stopMs} ms`);
  assert.match(status, /Best move: \d+\.{1,3} \S+\.$/);
  assert.match(await text('#depth'), /^\d+$/);
  assert.notEqual(await text('#score'), '–');
  assert.match(await text('#pv'), /^\d+\.{1,3} \S+/);
  await page.screenshot({ path: path.join(buildDir, 'screenshot.png') });
});

test('a bad FEN or PGN is refused with a message and the game is kept', async () => {
  const [count, position] = [await moveCount(), await fen()];
  for (const [field, button, bad, pattern] of [
    ['#fen', '#load-fen', 'rnbqkbnr/pppppppp/8/8 w KQkq - 0 1', /^That FEN was not loaded: .+\. The game is unchanged\.$/],
    ['#fen', '#load-fen', 'hello', /^That FEN was not loaded: /],
    ['#pgn', '#load-pgn', '1. e4 e5 2. Ke3 Qh4 3. Kxh9', /^That PGN was not loaded: .+\. The game is unchanged\.$/],
  ]) {
    await page.$eval(field, (element) => { element.value = ''; });
    await page.type(field, bad);
    await page.click(button);
    assert.match(await waitForText('#io-message', /not loaded/), pattern);
    assert.equal(await moveCount(), count);
    assert.equal(await page.$eval(field, (element) => element.value), bad, 'what was typed stays in the box');
  }
  // The board still shows the game's position, not the rejected text.
  const pieces = await page.$$eval('#board g[data-square][data-piece]',
    (groups) => groups.map((group) => `${group.dataset.square}${group.dataset.piece}`).sort());
  const expected = new Chess(position).board().flat().filter(Boolean)
    .map((piece) => `${piece.square}${piece.color}${piece.type}`).sort();
  assert.deepEqual(pieces, expected);
});

test('a PGN loads with its moves and comes back out', async () => {
  const pgn = '[Event "Test"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *';
  await page.$eval('#pgn', (element) => { element.value = ''; });
  await page.type('#pgn', pgn);
  await page.click('#load-pgn');
  assert.equal(await waitForText('#io-message', /Game loaded/), 'Game loaded (6 half-moves).');
  assert.equal(await moveCount(), 6);
  assert.equal(await fen(), 'r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 4');
  const out = await page.$eval('#pgn', (element) => element.value);
  assert.match(out, /\[Event "Test"\]/);
  assert.match(out, /1\. e4 e5 2\. Nf3 Nc6 3\. Bb5 a6/);

  // The loaded position can be analysed at once.
  await page.click('#analyse-start');
  await page.waitForFunction(() => Number(document.querySelector('#depth').textContent) >= 6, { timeout: 20000 });
  await page.click('#analyse-stop');
  await waitForText('#status', /^Analysis stopped/, 1000);
});

test('a promotion asks for the piece, and a mate found in analysis ends it', async () => {
  await page.$eval('#fen', (element) => { element.value = ''; });
  await page.type('#fen', '6k1/1P3ppp/8/8/8/8/5PPP/R5K1 w - - 0 1');
  await page.click('#load-fen');
  await waitForText('#io-message', /Position loaded/);
  await clickMove('b7', 'b8');
  const knight = await page.waitForSelector('#board g.promotion-dialog-button-group[data-piece="wn"]', { timeout: 5000 });
  await knight.click();
  await page.waitForFunction(() => document.querySelectorAll('#moves button').length === 1, { timeout: 5000 });
  assert.equal(await text('#moves button'), 'b8=N');
  assert.equal(await fen(), '1N4k1/5ppp/8/8/8/8/5PPP/R5K1 b - - 0 1');

  // Back to the start, where Ra8 and b8=Q mate: the engine ends the
  // analysis itself.
  await page.click('#first');
  await page.click('#analyse-start');
  const status = await waitForText('#status', /^Analysis stopped/, 10000);
  assert.match(status, /^Analysis stopped\. Best move: 1\. (Ra8#|b8=Q#)\.$/);
  assert.equal(await text('#score'), 'White mates in 1');
});

test('playing Black: the engine opens, and take back returns to the player\'s move', async () => {
  await page.click('#tab-play');
  await page.select('#user-color', 'b');
  await page.click('#new-game');
  await page.waitForFunction(() => document.querySelectorAll('#moves button').length === 1, { timeout: 10000 });
  assert.equal(await waitForText('#status', /Your move/), `Ombrix played ${await text('#moves button')}. Your move (Black).`);
  const orientation = await page.$eval('#board [data-square="a1"]', (element) => element.getBoundingClientRect().top);
  const topRank = await page.$eval('#board [data-square="a8"]', (element) => element.getBoundingClientRect().top);
  assert.ok(orientation < topRank, 'Black is at the bottom');

  const [from, to] = await pickMove(['e7e5', 'd7d5', 'g8f6']);
  await clickMove(from, to);
  await page.waitForFunction(() => document.querySelectorAll('#moves button').length === 3, { timeout: 10000 });
  await waitForText('#status', /Your move \(Black\)/);
  await page.click('#take-back');
  assert.equal(await moveCount(), 1);
  assert.match(await text('#status'), /Your move \(Black\)/);
  await page.select('#user-color', 'w');
});

test('quit from the console ends the engine; the game stays and the engine restarts', async () => {
  await waitForText('#status', /Your move \(White\)/);
  const count = await moveCount();
  await page.click('#console summary');
  await page.type('#console-input', 'quit');
  await page.keyboard.press('Enter');
  const status = await waitForText('#status', /has ended/, 5000);
  assert.equal(status, 'The engine has ended (exit status 1). The game is kept; restart the engine to go on.');
  assert.equal(await page.$eval('#restart-engine', (button) => button.hidden), false);
  await page.click('#restart-engine');
  await waitForText('#status', /Your move/, 30000);
  assert.equal(await moveCount(), count);
  await page.click('#console summary');
});

test('no script error or console warning on the page', () => {
  assert.deepEqual(pageErrors, []);
});

test('without the engine file, or without isolation, the page says why it cannot play', async () => {
  const empty = mkdtempSync(path.join(tmpdir(), 'ombrix-empty-'));
  try {
    const missing = await openPage(await startServer(['--build', empty]));
    await missing.waitForFunction(() => /failed to load/.test(document.querySelector('#status').textContent),
      { timeout: 10000 });
    assert.match(await missing.$eval('#status', (element) => element.textContent),
      /^The engine failed to load: could not load .*ombrix\.js.* The game is kept; restart the engine to go on\.$/);
    await missing.close();
  } finally {
    rmSync(empty, { recursive: true, force: true });
  }

  // The same files from a server that sends no isolation headers.
  const files = sirv(web, { dev: true });
  const modules = sirv(path.join(web, 'node_modules'), { dev: true });
  const plain = http.createServer((req, res) => {
    if (req.url.startsWith('/node_modules/')) {
      req.url = req.url.slice('/node_modules'.length);
      modules(req, res);
    } else {
      files(req, res);
    }
  });
  await new Promise((resolve) => plain.listen(0, '127.0.0.1', resolve));
  try {
    const isolated = await openPage(`http://127.0.0.1:${plain.address().port}/`);
    await isolated.waitForFunction(() => /failed to load/.test(document.querySelector('#status').textContent),
      { timeout: 10000 });
    assert.match(await isolated.$eval('#status', (element) => element.textContent), /not cross-origin isolated/);
    assert.match(await isolated.$eval('#status', (element) => element.textContent), /node web\/serve\.js/);
    await isolated.close();
  } finally {
    plain.close();
  }
});
