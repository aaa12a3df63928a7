// Reading a FEN typed or pasted by a person, for a position the engine can
// search: the rules library checks the text, and this adds what a search
// needs beyond it.
import { Chess, validateFen } from 'chess.js';

// {fen, note} with the position in the library's own spelling, or {error}.
// A FEN without its two move counters gets "0 1"; castling rights that the
// kings and rooks do not allow are dropped, and note says so.
export function readFen(text) {
  const fields = text.trim().split(/\s+/);
  if (fields.length === 4) fields.push('0', '1');
  const candidate = fields.join(' ');
  const check = validateFen(candidate);
  if (!check.ok) return { error: check.error.replace(/^Invalid FEN: /, '') };
  const chess = new Chess(candidate);
  const waiting = chess.turn() === 'w' ? 'b' : 'w';
  const [king] = chess.findPiece({ type: 'k', color: waiting });
  if (chess.isAttacked(king, chess.turn())) {
    return { error: `${waiting === 'w' ? 'White' : 'Black'} is in check but it is not ${waiting === 'w' ? 'White' : 'Black'}'s move.` };
  }
  const before = chess.fen();
  for (const colour of ['w', 'b']) chess.setCastlingRights(colour, {});
  const fen = chess.fen();
  return { fen, note: fen.split(' ')[2] !== before.split(' ')[2] ? 'castling rights that the pieces do not allow were dropped' : '' };
}
