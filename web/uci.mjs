// Reading the engine's replies and turning its numbers into text for people.
// The engine separates fields by one space or more ("info  nps ..."), ends
// its pv lists with a space and follows some replies with an empty line, so
// a line is read as words, never by position.

const NUMBER_FIELDS = new Set(['depth', 'seldepth', 'nodes', 'nps', 'time', 'multipv', 'currmovenumber', 'hashfull']);

// One line of engine output (without its line feed) as a record:
//   {type: 'info', depth, seldepth, nodes, nps, score: {cp} | {mate}, pv: [...], currmove, currmovenumber}
//   {type: 'bestmove', move}          move null when the engine has none ("0000")
//   {type: 'uciok'} {type: 'readyok'} {type: 'id', name, value} {type: 'option', text}
//   {type: 'empty'}
//   {type: 'text', text}              anything else: the engine's warnings,
//                                     self-test and memory messages
export function parseLine(line) {
  const words = line.split(' ').filter((word) => word !== '');
  if (words.length === 0) return { type: 'empty' };
  switch (words[0]) {
    case 'info':
      return parseInfo(words);
    case 'bestmove': {
      const move = words[1];
      return { type: 'bestmove', move: move && /^[a-h][1-8][a-h][1-8][nbrq]?$/.test(move) ? move : null };
    }
    case 'uciok':
    case 'readyok':
      return { type: words[0] };
    case 'id':
      return { type: 'id', name: words[1] || '', value: words.slice(2).join(' ') };
    case 'option':
      return { type: 'option', text: words.join(' ') };
    default:
      return { type: 'text', text: line.trim() };
  }
}

function parseInfo(words) {
  const info = { type: 'info' };
  for (let i = 1; i < words.length; ++i) {
    const word = words[i];
    if (word === 'pv') {
      info.pv = words.slice(i + 1);
      break;
    }
    if (word === 'score') {
      const kind = words[i + 1];
      const value = Number(words[i + 2]);
      if ((kind === 'cp' || kind === 'mate') && Number.isInteger(value)) info.score = { [kind]: value };
      i += 2;
      while (words[i + 1] === 'lowerbound' || words[i + 1] === 'upperbound') info.score[words[++i]] = true;
    } else if (NUMBER_FIELDS.has(word)) {
      const value = Number(words[i + 1]);
      if (Number.isFinite(value)) info[word] = value;
      ++i;
    } else if (word === 'currmove') {
      info.currmove = words[++i];
    } else if (word === 'string') {
      info.string = words.slice(i + 1).join(' ');
      break;
    }
  }
  return info;
}

// The engine's score is the side to move's; the page shows White's.
export function scoreForWhite(score, whiteToMove) {
  if (!score) return null;
  const sign = whiteToMove ? 1 : -1;
  return 'mate' in score ? { mate: sign * score.mate } : { cp: sign * score.cp };
}

// "+0.35", "−1.20", "0.00"; "White mates in 3" for {mate: 3} (a count of
// moves as the engine writes it), "Black mates in 2" for {mate: -2}.
export function formatScore(score) {
  if (!score) return '';
  if ('mate' in score) {
    if (score.mate === 0) return 'Mate';
    return `${score.mate > 0 ? 'White' : 'Black'} mates in ${Math.abs(score.mate)}`;
  }
  const pawns = (Math.abs(score.cp) / 100).toFixed(2);
  if (score.cp > 0) return `+${pawns}`;
  if (score.cp < 0) return `\u2212${pawns}`;
  return pawns;
}

// A score as a height for the evaluation graph, in pawns for White, held
// within ±limit; mates sit at the edge.
export function graphValue(score, limit = 8) {
  if (!score) return null;
  if ('mate' in score) return score.mate >= 0 ? limit : -limit;
  return Math.max(-limit, Math.min(limit, score.cp / 100));
}

// 1234567 → "1.2 M", 45300 → "45 k".
export function formatCount(value) {
  if (!Number.isFinite(value)) return '';
  if (value >= 1e9) return `${(value / 1e9).toFixed(1)} G`;
  if (value >= 1e6) return `${(value / 1e6).toFixed(1)} M`;
  if (value >= 1e4) return `${Math.round(value / 1e3)} k`;
  return String(value);
}

// Coordinate moves ("e7e8q") as SAN from the position given by fen, with move
// numbers: "12... Nf6 13. e5". Chess is a chess.js class; a move that does not
// fit the position ends the line, followed by the rest in coordinates.
export function pvToSan(Chess, fen, moves) {
  const board = new Chess(fen);
  const parts = [];
  for (let i = 0; i < moves.length; ++i) {
    const uci = moves[i];
    const number = board.moveNumber();
    const white = board.turn() === 'w';
    let move = null;
    try {
      move = board.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] });
    } catch {
      move = null;
    }
    if (!move) {
      parts.push(...moves.slice(i));
      break;
    }
    if (white) parts.push(`${number}. ${move.san}`);
    else parts.push(i === 0 ? `${number}... ${move.san}` : move.san);
  }
  return parts.join(' ');
}
