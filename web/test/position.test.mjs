// Positions typed or pasted into the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFen } from '../position.mjs';

test('a FEN is taken as it is, completed, or refused with the reason', () => {
  const cases = [
    ['r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3',
      { fen: 'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3', note: '' }],
    // An en-passant square where no pawn can take is left out, as the
    // library writes every FEN.
    ['rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1',
      { fen: 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1', note: '' }],
    ['  8/8/3k4/8/2PK4/8/8/8   w - -  ', { fen: '8/8/3k4/8/2PK4/8/8/8 w - - 0 1', note: '' }],
    ['4k3/8/8/8/8/8/8/R3K3 w KQkq - 0 1',
      { fen: '4k3/8/8/8/8/8/8/R3K3 w Q - 0 1', note: 'castling rights that the pieces do not allow were dropped' }],
    ['4k3/4R3/8/8/8/8/8/4K3 w - - 0 1', { error: 'Black is in check but it is not Black\'s move.' }],
    ['rnbqkbnr/pppppppp/8/8 w KQkq - 0 1', { error: "piece data does not contain 8 '/'-delimited rows" }],
    ['P3k3/8/8/8/8/8/8/4K3 w - - 0 1', { error: 'some pawns are on the edge rows' }],
    ['8/8/8/8/8/8/8/4K3 w - - 0 1', { error: 'missing black king' }],
    ['', { error: 'must contain six space-delimited fields' }],
  ];
  for (const [text, want] of cases) assert.deepEqual(readFen(text), want, text);
});
