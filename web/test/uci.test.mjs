// Reading the engine's lines and showing its numbers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Chess } from 'chess.js';
import { parseLine, scoreForWhite, formatScore, graphValue, formatCount, pvToSan } from '../uci.mjs';

test('engine lines of every kind, spaces as the engine writes them', () => {
  const cases = [
    ['info  nps 472500 depth 5 seldepth 6 score cp -5 nodes 4725 pv d7d5  e4d5  d8d5  g1e2  ',
      { type: 'info', nps: 472500, depth: 5, seldepth: 6, score: { cp: -5 }, nodes: 4725, pv: ['d7d5', 'e4d5', 'd8d5', 'g1e2'] }],
    ['info  nps 627300 depth 5 score cp 15 nodes 6273 pv d7d5 e4d5 e7e8n ',
      { type: 'info', nps: 627300, depth: 5, score: { cp: 15 }, nodes: 6273, pv: ['d7d5', 'e4d5', 'e7e8n'] }],
    ['info  nps 100 depth 3 seldepth 3 score mate -2 nodes 1 pv a8a1  g1h2  ',
      { type: 'info', nps: 100, depth: 3, seldepth: 3, score: { mate: -2 }, nodes: 1, pv: ['a8a1', 'g1h2'] }],
    ['info currmove e2e4 currmovenumber 1 depth 7', { type: 'info', currmove: 'e2e4', currmovenumber: 1, depth: 7 }],
    ['info depth 9 score cp 20 lowerbound nodes 5', { type: 'info', depth: 9, score: { cp: 20, lowerbound: true }, nodes: 5 }],
    ['bestmove e7e8q', { type: 'bestmove', move: 'e7e8q' }],
    ['bestmove 0000', { type: 'bestmove', move: null }],
    ['bestmove', { type: 'bestmove', move: null }],
    ['readyok ', { type: 'readyok' }],
    ['uciok ', { type: 'uciok' }],
    ['id name Ombrix_r5', { type: 'id', name: 'name', value: 'Ombrix_r5' }],
    ['', { type: 'empty' }],
    ['  ', { type: 'empty' }],
    ['WARNING ! Unknown command', { type: 'text', text: 'WARNING ! Unknown command' }],
    ['ERROR LINE ', { type: 'text', text: 'ERROR LINE' }],
    ['памяти нет ', { type: 'text', text: 'памяти нет' }],
  ];
  for (const [line, want] of cases) assert.deepEqual(parseLine(line), want, JSON.stringify(line));
});

test('scores are shown for White, mates as a count of moves', () => {
  assert.deepEqual(scoreForWhite({ cp: 35 }, true), { cp: 35 });
  assert.deepEqual(scoreForWhite({ cp: 35 }, false), { cp: -35 });
  assert.deepEqual(scoreForWhite({ mate: 2 }, false), { mate: -2 });
  assert.equal(scoreForWhite(undefined, true), null);
  const shown = [
    [{ cp: 35 }, '+0.35'], [{ cp: -120 }, '\u22121.20'], [{ cp: 0 }, '0.00'], [{ cp: 1234 }, '+12.34'],
    [{ mate: 3 }, 'White mates in 3'], [{ mate: -1 }, 'Black mates in 1'], [null, ''],
  ];
  for (const [score, text] of shown) assert.equal(formatScore(score), text, JSON.stringify(score));
  for (const [score, height] of [[{ cp: 150 }, 1.5], [{ cp: -2500 }, -8], [{ mate: 4 }, 8], [{ mate: -4 }, -8], [null, null]]) {
    assert.equal(graphValue(score, 8), height, JSON.stringify(score));
  }
  assert.deepEqual([0, 9999, 45300, 1234567, 2.5e9].map(formatCount), ['0', '9999', '45 k', '1.2 M', '2.5 G']);
});

test('a principal variation in SAN from either side to move', () => {
  const start = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';
  assert.equal(pvToSan(Chess, start, ['e2e4', 'e7e5', 'g1f3']), '1. e4 e5 2. Nf3');
  const blackToMove = 'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 12';
  assert.equal(pvToSan(Chess, blackToMove, ['g8f6', 'f1c4']), '12... Nf6 13. Bc4');
  const promotion = '8/4P1k1/8/8/8/8/8/4K3 w - - 0 40';
  assert.equal(pvToSan(Chess, promotion, ['e7e8n']), '40. e8=N+');
  // A move that does not fit leaves the rest as the engine wrote it.
  assert.equal(pvToSan(Chess, start, ['e2e4', 'e2e4', 'd2d4']), '1. e4 e2e4 d2d4');
  assert.equal(pvToSan(Chess, start, []), '');
});
