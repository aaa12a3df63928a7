// Checks another build of the engine (WebAssembly under Node.js, aarch64
// under an emulator) against the native binary: the same bytes for the same
// UCI conversation (the nps figures aside, since they measure the machine),
// the same perft output, the recorded bench signature, and a live search
// that answers "isready", "stop" and "quit" while it runs.
//
//   node --test .ci/uci_check.mjs
// with the environment:
//   OMBRIX_CHECK_ENGINE     the command to check, words split on spaces
//                           (e.g. "qemu-aarch64-static build-arm64/ombrix")
//   OMBRIX_CHECK_REFERENCE  the native binary (default build/ombrix)
//   OMBRIX_CHECK_SLOWDOWN   how many times slower the checked build may be
//                           than native for the live deadlines (default 1)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const engine = (process.env.OMBRIX_CHECK_ENGINE || '').split(' ').filter(Boolean);
const reference = [process.env.OMBRIX_CHECK_REFERENCE || path.join(root, 'build', 'ombrix')];
const slowdown = Number(process.env.OMBRIX_CHECK_SLOWDOWN || '1');
if (engine.length === 0) throw new Error('set OMBRIX_CHECK_ENGINE to the command to check');

// A running engine: lines in, lines out with deadlines, exit status.
function start(command, args = []) {
  const child = spawn(command[0], [...command.slice(1), ...args], { stdio: ['pipe', 'pipe', 'inherit'] });
  const engineProcess = { child, output: '', lines: [], waiters: [], status: null };
  child.stdout.setEncoding('latin1');
  child.stdout.on('data', (text) => {
    engineProcess.output += text;
    const parts = (engineProcess.pending = (engineProcess.pending || '') + text).split('\n');
    engineProcess.pending = parts.pop();
    engineProcess.lines.push(...parts);
    wake(engineProcess);
  });
  child.stdin.on('error', () => {});  // an engine that has quit no longer reads
  engineProcess.exited = new Promise((resolve) => child.on('close', (code, signal) => {
    engineProcess.status = code === null ? signal : code;
    wake(engineProcess);
    resolve(engineProcess.status);
  }));
  return engineProcess;
}

function wake(engineProcess) {
  for (const waiter of engineProcess.waiters.splice(0)) waiter();
}

function send(engineProcess, text) {
  engineProcess.child.stdin.write(text);
}

// Waits for a line that passes match, among those not yet consumed; returns
// the lines up to and including it. Fails after timeoutMs.
async function expectLine(engineProcess, match, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const index = engineProcess.lines.findIndex(match);
    if (index >= 0) return engineProcess.lines.splice(0, index + 1);
    if (engineProcess.status !== null) assert.fail(`the engine ended (status ${engineProcess.status}) before ${what}`);
    const left = deadline - Date.now();
    if (left <= 0) assert.fail(`no ${what} within ${timeoutMs} ms`);
    await new Promise((resolve) => {
      const timer = setTimeout(resolve, left);
      engineProcess.waiters.push(() => { clearTimeout(timer); resolve(); });
    });
  }
}

async function finish(engineProcess, timeoutMs) {
  const timer = setTimeout(() => engineProcess.child.kill('SIGKILL'), timeoutMs);
  const status = await engineProcess.exited;
  clearTimeout(timer);
  return status;
}

// Whole run: input written at once, then closed.
async function run(command, args, input, timeoutMs) {
  const engineProcess = start(command, args);
  if (input !== null) send(engineProcess, input);
  engineProcess.child.stdin.end();
  const status = await finish(engineProcess, timeoutMs);
  return { status, output: engineProcess.output };
}

const withoutNps = (text) => text.replace(/ nps -?\d+ /g, ' nps N ');

test('a scripted conversation gives the native bytes, nps aside', async () => {
  const conversation = [
    'uci', 'isready', 'ucinewgame',
    'position startpos moves e2e4 c7c5 g1f3', 'go depth 6',
    'position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1', 'go depth 5',
    'setoption name Hash value 1024',
    'position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1', 'go depth 4',
    'setoption name Hash value 16',
    'position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1 moves b4b1', 'go depth 7',
    'position startpos moves e2e5', 'debug on', 'unknown words', 'stop',
  ].join('\n') + '\n';
  for (const [ending, status] of [['quit\n', 1], ['', 0]]) {
    const want = await run(reference, [], conversation + ending, 60000);
    const got = await run(engine, [], conversation + ending, 60000 * slowdown);
    assert.equal(want.status, status, 'the native exit status');
    assert.equal(got.status, status, `exit status after ${ending ? 'quit' : 'the end of input'}`);
    assert.ok(want.output.includes('bestmove '), 'the native run searched');
    assert.equal(withoutNps(got.output), withoutNps(want.output));
  }
});

test('perft gives the native output byte for byte', async () => {
  for (const args of [['perft', '5'],
    ['perft', '3', 'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1'],
    ['perft', '0']]) {
    const want = await run(reference, args, null, 60000);
    const got = await run(engine, args, null, 60000 * slowdown);
    assert.equal(got.status, want.status, args.join(' '));
    assert.equal(got.output, want.output, args.join(' '));
  }
});

test('bench prints the recorded signature', async () => {
  const signature = readFileSync(path.join(root, 'tests', 'search', 'bench_signature.txt'), 'utf8');
  const [depth, nodes] = signature.split('\n').find((line) => /^\d+ \d+$/.test(line)).split(' ');
  const got = await run(engine, ['bench', depth], null, 120000 * slowdown);
  assert.equal(got.status, 0);
  const line = got.output.split('\n').find((text) => text.startsWith('Nodes searched: '));
  console.log(line);
  assert.equal(line, `Nodes searched: ${nodes}`);
});

test('a live search answers isready, stop and quit at once', async () => {
  const engineProcess = start(engine);
  try {
    send(engineProcess, 'uci\nisready\n');
    await expectLine(engineProcess, (line) => line === 'readyok ', 10000 * slowdown, 'readyok');
    for (const position of ['startpos', 'startpos moves e2e4',
      'fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1']) {
      send(engineProcess, `position ${position}\ngo infinite\n`);
      await expectLine(engineProcess, (line) => line.startsWith('info  nps'), 5000 * slowdown, 'search output');
      await new Promise((resolve) => setTimeout(resolve, 300));
      engineProcess.lines.length = 0;

      send(engineProcess, 'isready\n');
      let sent = Date.now();
      const untilReady = await expectLine(engineProcess, (line) => line === 'readyok ' || line.startsWith('bestmove'),
        1000 * slowdown, 'readyok during the search');
      assert.equal(untilReady.at(-1), 'readyok ', 'isready is answered, and the search goes on');
      await expectLine(engineProcess, (line) => line === '', 1000 * slowdown, 'the empty line after readyok');
      const readyMs = Date.now() - sent;

      send(engineProcess, 'stop\n');
      sent = Date.now();
      const untilBest = await expectLine(engineProcess, (line) => line.startsWith('bestmove '), 1000 * slowdown,
        'bestmove after stop');
      const stopMs = Date.now() - sent;
      assert.match(untilBest.at(-1), /^bestmove [a-h][1-8][a-h][1-8][nbrq]?$/);
      console.log(`position ${position}: readyok ${readyMs} ms, bestmove ${stopMs} ms after stop`);
    }
    // The loop reads commands again after a stopped search; quit ends a search
    // without a best move.
    send(engineProcess, 'isready\n');
    await expectLine(engineProcess, (line) => line === 'readyok ', 1000 * slowdown, 'readyok after the search');
    send(engineProcess, 'position startpos\ngo infinite\n');
    await expectLine(engineProcess, (line) => line.startsWith('info  nps'), 5000 * slowdown, 'search output');
    engineProcess.lines.length = 0;
    send(engineProcess, 'quit\n');
    const status = await finish(engineProcess, 2000 * slowdown);
    assert.equal(status, 1, 'quit during a search ends with status 1');
    assert.ok(!engineProcess.lines.some((line) => line.startsWith('bestmove')), 'no bestmove after quit');
  } finally {
    engineProcess.child.kill('SIGKILL');
  }
});
