// The page: a game (start position and moves, kept here, never in the
// engine), a board to move on, and the engine in a worker that plays or
// analyses the position on the board.
import { Chessboard, COLOR, INPUT_EVENT_TYPE } from 'cm-chessboard/src/Chessboard.js';
import { Markers, MARKER_TYPE } from 'cm-chessboard/src/extensions/markers/Markers.js';
import { PromotionDialog, PROMOTION_DIALOG_RESULT_TYPE } from 'cm-chessboard/src/extensions/promotion-dialog/PromotionDialog.js';
import { Chess, DEFAULT_POSITION } from 'chess.js';
import { Chart, registerables } from 'chart.js';
import { parseLine, scoreForWhite, formatScore, graphValue, formatCount, pvToSan } from './uci.mjs';
import { startEngine } from './engine.mjs';
import { readFen } from './position.mjs';

const $ = (id) => document.getElementById(id);
const GRAPH_LIMIT = 8;        // pawns shown either way on the graph; mates sit at the edge
const ENGINE_HASH_MB = 16;
const LOAD_TIMEOUT_MS = 30000;
const CONSOLE_LINES = 500;

// ---------------------------------------------------------------- the game

const game = {
  startFen: DEFAULT_POSITION,
  headers: {},
  moves: [],    // {uci, san, color, fen (after the move)}
  cursor: 0,    // the board shows the position after this many moves
  evals: [],    // evals[ply]: {score (White's view), depth, guess} for the position after ply moves
  version: 0,   // changes whenever moves are added or removed
};
const settings = { mode: 'play', userColor: 'w', moveTimeMs: 1000 };

const fenAt = (ply) => (ply === 0 ? game.startFen : game.moves[ply - 1].fen);
const sideToMove = (ply) => fenAt(ply).split(' ')[1];

// The position after ply moves with the history that leads to it, so that
// repetitions count.
function replay(ply) {
  const chess = new Chess(game.startFen);
  for (const move of game.moves.slice(0, ply)) chess.move(uciToMove(move.uci));
  return chess;
}

function uciToMove(uci) {
  return { from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] };
}

// Plays uci at the shown position; the moves after it, if any, are dropped.
function addMove(uci) {
  const chess = replay(game.cursor);
  const move = chess.move(uciToMove(uci));
  game.moves.length = game.cursor;
  game.evals.length = game.cursor + 1;
  game.moves.push({ uci, san: move.san, color: move.color, fen: chess.fen() });
  game.cursor = game.moves.length;
  game.version += 1;
  return move;
}

function resetGame(fen, headers = {}) {
  game.startFen = fen;
  game.headers = headers;
  game.moves = [];
  game.cursor = 0;
  game.evals = [];
  game.version += 1;
}

function gameOverText(chess) {
  if (chess.isCheckmate()) return `Checkmate: ${chess.turn() === 'w' ? 'Black' : 'White'} wins.`;
  if (chess.isStalemate()) return 'Stalemate: a draw.';
  if (chess.isInsufficientMaterial()) return 'Draw: neither side can mate.';
  if (chess.isThreefoldRepetition()) return 'Draw by threefold repetition.';
  if (chess.isDrawByFiftyMoves()) return 'Draw by the fifty-move rule.';
  return null;
}

function gameResult(chess) {
  if (chess.isCheckmate()) return chess.turn() === 'w' ? '0-1' : '1-0';
  return chess.isGameOver() ? '1/2-1/2' : '*';
}

function pgnText() {
  const chess = replay(game.moves.length);
  for (const [key, value] of Object.entries(game.headers)) chess.setHeader(key, value);
  chess.setHeader('Result', gameResult(chess));
  return chess.pgn();
}

// ---------------------------------------------------------------- the board

const board = new Chessboard($('board'), {
  position: DEFAULT_POSITION,
  assetsUrl: 'node_modules/cm-chessboard/assets/',
  style: { pieces: { file: 'pieces/standard.svg' }, animationDuration: 200 },
  extensions: [{ class: Markers, props: { autoMarkers: MARKER_TYPE.square } }, { class: PromotionDialog }],
});

function userMayMove(chess) {
  if (chess.isGameOver()) return false;
  if (settings.mode === 'analyse') return true;
  return !playSearch() && chess.turn() === settings.userColor && game.cursor === game.moves.length;
}

function moveInput(event) {
  const chess = replay(game.cursor);
  switch (event.type) {
    case INPUT_EVENT_TYPE.moveInputStarted: {
      const piece = chess.get(event.squareFrom);
      if (!piece) return false;
      if (!userMayMove(chess)) {
        if (settings.mode === 'play' && playSearch()) {
          showMoveMessage('Wait for Ombrix to move.');
        } else if (settings.mode === 'play' && game.cursor !== game.moves.length) {
          showMoveMessage('You are looking at an earlier position: press » to return to the game.');
        } else if (!chess.isGameOver()) {
          showMoveMessage(`It is ${chess.turn() === 'w' ? 'White' : 'Black'}'s move.`);
        }
        return false;
      }
      if (piece.color !== chess.turn()) {
        showMoveMessage(`It is ${chess.turn() === 'w' ? 'White' : 'Black'}'s move.`);
        return false;
      }
      showMoveMessage('');
      board.addLegalMovesMarkers(chess.moves({ square: event.squareFrom, verbose: true }));
      return true;
    }
    case INPUT_EVENT_TYPE.validateMoveInput: {
      board.removeLegalMovesMarkers();
      const legal = chess.moves({ square: event.squareFrom, verbose: true }).filter((m) => m.to === event.squareTo);
      if (legal.length === 0) {
        const target = chess.get(event.squareTo);
        // Clicking another piece of one's own changes the selection.
        if (!(target && target.color === chess.turn())) {
          const piece = chess.get(event.squareFrom);
          const name = { p: 'pawn', n: 'knight', b: 'bishop', r: 'rook', q: 'queen', k: 'king' }[piece.type];
          showMoveMessage(`Illegal move: the ${name} on ${event.squareFrom} cannot go to ${event.squareTo}` +
            `${chess.inCheck() ? ' (your king is in check)' : ''}.`);
        }
        return false;
      }
      if (legal[0].promotion) {
        board.showPromotionDialog(event.squareTo, chess.turn() === 'w' ? COLOR.white : COLOR.black, (result) => {
          if (result.type === PROMOTION_DIALOG_RESULT_TYPE.pieceSelected) {
            userMove(event.squareFrom + event.squareTo + result.piece.charAt(1));
          }
          showPosition(false);
        });
        return true;
      }
      userMove(event.squareFrom + event.squareTo);
      return true;
    }
    case INPUT_EVENT_TYPE.moveInputCanceled:
      board.removeLegalMovesMarkers();
      return undefined;
    case INPUT_EVENT_TYPE.moveInputFinished:
      // Castling and en passant move a second piece that the board does
      // not know about.
      if (event.legalMove && !board.isPromotionDialogShown()) showPosition(true);
      return undefined;
    default:
      return undefined;
  }
}
board.enableMoveInput(moveInput);

function showPosition(animated) {
  board.setPosition(fenAt(game.cursor), animated);
  board.removeMarkers(MARKER_TYPE.frame);
  if (game.cursor > 0) {
    const last = game.moves[game.cursor - 1].uci;
    board.addMarker(MARKER_TYPE.frame, last.slice(0, 2));
    board.addMarker(MARKER_TYPE.frame, last.slice(2, 4));
  }
}

// A message about the move just tried; it goes when the game moves on.
let moveMessageAt = null;
// The board takes one turn at a time and drops a second request made while it
// turns, so the wanted side is kept here and reached once the turn is over.
let wantedOrientation = COLOR.white;
let turning = false;
function orientBoard(color) {
  wantedOrientation = color;
  if (turning) return;
  turning = true;
  const step = () => {
    if (board.getOrientation() === wantedOrientation) {
      turning = false;
      return;
    }
    board.setOrientation(wantedOrientation).then(step);
  };
  step();
}

function showMoveMessage(text) {
  $('move-message').textContent = text;
  moveMessageAt = `${game.version}/${game.cursor}`;
}
// ... and when the player turns to anything else.
document.addEventListener('click', (event) => {
  if (event.target.closest('button, select')) showMoveMessage('');
});

// ---------------------------------------------------------------- the engine

const engine = {
  handle: null,
  state: 'loading',   // loading, ready, thinking, failed, ended
  search: null,       // the search the engine runs: {kind, ply, version, fen, whiteToMove, ...}
  next: null,         // a search to start once the running one has answered
  loadTimer: null,
  problems: 0,
};
// Analysis goes on, following the board, from "Analyse" until "Stop".
let analysisOn = false;

const engineWorking = () => engine.state === 'ready' || engine.state === 'thinking';

// The search that runs or will run next, unless it has been given up.
function currentSearch() {
  if (engine.next) return engine.next;
  return engine.search && !engine.search.cancelled ? engine.search : null;
}

function playSearch() {
  const search = currentSearch();
  return search && search.kind === 'play' ? search : null;
}

function bootEngine() {
  engine.state = 'loading';
  engine.search = null;
  engine.next = null;
  $('restart-engine').hidden = true;
  setStatus('Loading the engine…', 'loading');
  engine.handle = startEngine({
    workerUrl: 'engine-worker.js',
    engineUrl: 'engine/ombrix.js',
    onLine: engineLine,
    onExit: (status) => engineGone(`The engine has ended (exit status ${status}).`),
    onFailure: (message) => engineGone(`The engine failed to load: ${message}`),
  });
  if (!engine.handle) return;
  engine.loadTimer = setTimeout(() => {
    if (engine.state === 'loading') {
      engine.handle.stop();
      engineGone('The engine failed to load: it did not answer within 30 seconds.');
    }
  }, LOAD_TIMEOUT_MS);
  send('uci');
}

function engineGone(message) {
  clearTimeout(engine.loadTimer);
  if (engine.search) clearTimeout(engine.search.timer);
  engine.state = engine.state === 'loading' ? 'failed' : 'ended';
  engine.search = null;
  engine.next = null;
  setStatus(`${message} The game is kept; restart the engine to go on.`, 'failed');
  $('restart-engine').hidden = false;
  logConsole(`-- ${message}`);
  updateControls();
}

function send(line) {
  logConsole(`> ${line}`);
  engine.handle.send(line);
}

function engineLine(line) {
  logConsole(line);
  const reply = parseLine(line);
  switch (reply.type) {
    case 'uciok':
      if (engine.state === 'loading') {
        send(`setoption name Hash value ${ENGINE_HASH_MB}`);
        send('isready');
      }
      break;
    case 'readyok':
      if (engine.state === 'loading') {
        clearTimeout(engine.loadTimer);
        engine.state = 'ready';
        afterChange();
      }
      break;
    case 'info':
      if (engine.search && !engine.search.cancelled) showInfo(reply);
      break;
    case 'bestmove':
      searchAnswered(reply.move);
      break;
    case 'text':
      engine.problems += 1;
      $('console').querySelector('summary').textContent = `Engine console (${engine.problems} message${engine.problems > 1 ? 's' : ''})`;
      break;
    default:
      break;
  }
}

// Asks for a search of the position after ply moves. The engine runs one
// search at a time and reads no command but stop, quit and isready while it
// searches, so a running search is stopped first and the new one waits for
// its bestmove.
function requestSearch(kind, ply) {
  if (!engineWorking()) return;
  const request = {
    kind,
    ply,
    version: game.version,
    fen: fenAt(ply),
    whiteToMove: sideToMove(ply) === 'w',
    position: positionCommand(ply),
    moveTimeMs: settings.moveTimeMs,
  };
  if (engine.search) {
    engine.next = request;
    cancelSearch(false);
    afterChange();
    return;
  }
  beginSearch(request);
}

function positionCommand(ply) {
  const start = game.startFen === DEFAULT_POSITION ? 'position startpos' : `position fen ${game.startFen}`;
  const moves = game.moves.slice(0, ply).map((move) => move.uci);
  return moves.length > 0 ? `${start} moves ${moves.join(' ')}` : start;
}

function beginSearch(request) {
  engine.search = request;
  engine.state = 'thinking';
  clearInfo();
  send(request.position);
  if (request.kind === 'play') {
    send(`go movetime ${request.moveTimeMs}`);
    // The time per move is the page's promise to the player: the engine is
    // stopped when it runs out, whatever the engine makes of movetime.
    request.timer = setTimeout(() => stopSearch(), request.moveTimeMs);
  } else {
    send('go infinite');
  }
  afterChange();
}

function stopSearch() {
  const search = engine.search;
  if (!search || search.stopSent) return;
  search.stopSent = true;
  clearTimeout(search.timer);
  send('stop');
}

// The running search's answer will be ignored; dropNext also forgets a
// search that was waiting for it.
function cancelSearch(dropNext = true) {
  if (dropNext) engine.next = null;
  if (!engine.search) return;
  engine.search.cancelled = true;
  stopSearch();
}

function searchAnswered(move) {
  const search = engine.search;
  if (!search) return;  // a search started from the console
  clearTimeout(search.timer);
  engine.search = null;
  engine.state = 'ready';
  $('currmove').textContent = '';
  if (engine.next) {
    const next = engine.next;
    engine.next = null;
    beginSearch(next);
    return;
  }
  if (search.cancelled) {
    afterChange();
    return;
  }
  if (search.kind === 'play') {
    engineMove(search, move);
  } else if (search.kind === 'analyse') {
    // Stopped, or ended by itself on finding a mate.
    analysisOn = false;
    const best = move ? pvToSan(Chess, search.fen, [move]) : 'none';
    afterChange(`Analysis stopped. Best move: ${best}.`);
  } else {
    afterChange();
  }
}

function engineMove(search, move) {
  if (search.version !== game.version || !move) {
    afterChange();
    return;
  }
  const viewing = game.cursor;
  game.cursor = game.moves.length;
  let played;
  try {
    played = addMove(move);
  } catch {
    game.cursor = viewing;
    afterChange(`Ombrix answered with ${move}, which is not legal here; the game is unchanged.`);
    return;
  }
  // Along its principal variation the engine expects its score to hold.
  const before = game.evals[search.ply];
  if (before) game.evals[game.cursor] = { ...before, guess: true };
  showPosition(true);
  afterChange(`Ombrix played ${played.san}.`);
}

function stopAnalysis() {
  analysisOn = false;
  const search = currentSearch();
  if (search && search.kind === 'analyse') {
    if (engine.next) engine.next = null;
    stopSearch();
  }
  afterChange();
}

// -------------------------------------------------- what the engine thinks

function clearInfo() {
  for (const id of ['depth', 'score', 'nodes', 'nps', 'pv']) $(id).textContent = '–';
  $('currmove').textContent = '';
}

function showInfo(info) {
  const search = engine.search;
  if (info.depth !== undefined) $('depth').textContent = String(info.depth);
  if (info.currmove) {
    const move = pvToSan(Chess, search.fen, [info.currmove]);
    $('currmove').textContent = `Depth ${info.depth ?? '?'}: looking at ${move}` +
      `${info.currmovenumber ? ` (move ${info.currmovenumber})` : ''}`;
  }
  if (info.nodes !== undefined) $('nodes').textContent = formatCount(info.nodes);
  if (info.nps !== undefined) $('nps').textContent = `${formatCount(info.nps)} nodes/s`;
  if (info.score) {
    const score = scoreForWhite(info.score, search.whiteToMove);
    $('score').textContent = formatScore(score);
    if (search.version === game.version) {
      game.evals[search.ply] = { score, depth: info.depth };
      drawGraph();
    }
  }
  if (info.pv && info.pv.length > 0) showLine(pvToSan(Chess, search.fen, info.pv));
}

// The line breaks between moves only (never inside O-O), a move number
// staying with its move.
function showLine(text) {
  const parts = [];
  for (const word of text.split(' ')) {
    if (parts.length > 0 && /^\d+\.+$/.test(parts.at(-1))) parts[parts.length - 1] += ` ${word}`;
    else parts.push(word);
  }
  const spans = parts.map((part) => {
    const span = document.createElement('span');
    span.className = 'move';
    span.textContent = part;
    return span;
  });
  $('pv').replaceChildren(...spans.flatMap((span, i) => (i === 0 ? [span] : [' ', span])));
}

// ----------------------------------------------------------- the graph

Chart.register(...registerables);
const chart = new Chart($('eval-graph'), {
  type: 'line',
  data: {
    labels: [],
    datasets: [{
      data: [],
      borderColor: '#2e3440',
      borderWidth: 1.5,
      pointRadius: [],
      pointBackgroundColor: '#2e3440',
      spanGaps: true,
      fill: { target: 'origin', above: 'rgba(236, 239, 244, 0.9)', below: 'rgba(46, 52, 64, 0.55)' },
      tension: 0,
    }],
  },
  options: {
    animation: false,
    responsive: true,
    maintainAspectRatio: false,
    scales: {
      y: { min: -GRAPH_LIMIT, max: GRAPH_LIMIT, ticks: { stepSize: 4 }, title: { display: true, text: 'pawns for White' } },
      x: { ticks: { maxTicksLimit: 12, autoSkip: true } },
    },
    plugins: {
      legend: { display: false },
      tooltip: {
        callbacks: {
          label: (item) => {
            const entry = game.evals[item.dataIndex];
            return entry ? `${formatScore(entry.score)}${entry.depth ? ` (depth ${entry.depth})` : ''}${entry.guess ? ', expected' : ''}` : '';
          },
        },
      },
    },
    onClick: (event, elements) => {
      if (elements.length > 0) goTo(elements[0].index);
    },
  },
});

function plyLabel(ply) {
  if (ply === 0) return 'start';
  const move = game.moves[ply - 1];
  const number = moveNumberOf(ply - 1);
  return move.color === 'w' ? `${number}. ${move.san}` : `${number}… ${move.san}`;
}

function moveNumberOf(index) {
  const startNumber = Number(game.startFen.split(' ')[5]) || 1;
  const blackFirst = game.startFen.split(' ')[1] === 'b';
  return startNumber + Math.floor((index + (blackFirst ? 1 : 0)) / 2);
}

function drawGraph() {
  const count = game.moves.length + 1;
  chart.data.labels = Array.from({ length: count }, (_, ply) => plyLabel(ply));
  chart.data.datasets[0].data = Array.from({ length: count }, (_, ply) => graphValue(game.evals[ply]?.score, GRAPH_LIMIT));
  chart.data.datasets[0].pointRadius = Array.from({ length: count }, (_, ply) => (ply === game.cursor ? 5 : 2));
  chart.update();
  $('graph').dataset.evaluated = String(chart.data.datasets[0].data.filter((value) => value !== null).length);
}

// ------------------------------------------------------- moves, FEN, PGN

function drawMoves() {
  const list = $('moves');
  list.replaceChildren();
  let item = null;
  game.moves.forEach((move, index) => {
    if (!item || move.color === 'w') {
      item = document.createElement('li');
      const number = document.createElement('span');
      number.className = 'number';
      number.textContent = move.color === 'w' ? `${moveNumberOf(index)}.` : `${moveNumberOf(index)}…`;
      item.append(number);
      list.append(item);
    }
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = move.san;
    if (index + 1 === game.cursor) button.className = 'current';
    button.addEventListener('click', () => goTo(index + 1));
    item.append(button);
  });
  list.querySelector('.current')?.scrollIntoView({ block: 'nearest' });
}

// The text fields show the game unless the user is editing them: what they
// typed or pasted is never overwritten.
const edited = { fen: false, pgn: false };
// Emptying a box hands it back to the game.
$('fen').addEventListener('input', () => { edited.fen = $('fen').value !== ''; });
$('pgn').addEventListener('input', () => { edited.pgn = $('pgn').value !== ''; });

function drawTexts() {
  if (!edited.fen) $('fen').value = fenAt(game.cursor);
  if (!edited.pgn) $('pgn').value = pgnText();
}

// A library's message as the end of a sentence.
const withStop = (text) => (/[.!?]$/.test(text) ? text : `${text}.`);

function ioMessage(text, kind) {
  $('io-message').textContent = text;
  $('io-message').className = `io-message ${kind}`;
}

$('load-fen').addEventListener('click', () => {
  const read = readFen($('fen').value);
  if (read.error) {
    ioMessage(`That FEN was not loaded: ${withStop(read.error)} The game is unchanged.`, 'error');
    return;
  }
  cancelSearch();
  resetGame(read.fen, {});
  edited.fen = edited.pgn = false;
  ioMessage(read.note ? `Position loaded (${read.note}).` : 'Position loaded.', 'ok');
  showPosition(false);
  afterChange();
});

$('load-pgn').addEventListener('click', () => {
  const text = $('pgn').value;
  const chess = new Chess();
  try {
    if (text.trim() === '') throw new Error('the box is empty.');
    chess.loadPgn(text);
  } catch (error) {
    ioMessage(`That PGN was not loaded: ${withStop(error.message)} The game is unchanged.`, 'error');
    return;
  }
  const history = chess.history({ verbose: true });
  cancelSearch();
  const headers = { ...chess.getHeaders() };
  delete headers.Result;
  resetGame(history.length > 0 ? history[0].before : chess.fen(), headers);
  for (const move of history) {
    game.moves.push({ uci: move.from + move.to + (move.promotion || ''), san: move.san, color: move.color, fen: move.after });
  }
  game.cursor = game.moves.length;
  edited.fen = edited.pgn = false;
  ioMessage(`Game loaded (${history.length} half-move${history.length === 1 ? '' : 's'}).`, 'ok');
  showPosition(false);
  afterChange();
});

async function copyText(text, what) {
  try {
    await navigator.clipboard.writeText(text);
    ioMessage(`${what} copied.`, 'ok');
  } catch {
    ioMessage(`${what} could not be copied here; select the text and copy it.`, 'error');
  }
}
$('copy-fen').addEventListener('click', () => copyText(fenAt(game.cursor), 'FEN'));
$('copy-pgn').addEventListener('click', () => copyText(pgnText(), 'PGN'));

// ---------------------------------------------------------- the controls

function userMove(uci) {
  showMoveMessage('');
  if (settings.mode === 'play') cancelSearch();
  addMove(uci);
  afterChange();
}

function goTo(ply) {
  const target = Math.max(0, Math.min(game.moves.length, ply));
  if (target === game.cursor) return;
  game.cursor = target;
  showPosition(true);
  afterChange();
}

function newGameHeaders() {
  const you = settings.userColor === 'w' ? ['White', 'Black'] : ['Black', 'White'];
  return {
    Event: 'Game against Ombrix',
    Date: new Date().toISOString().slice(0, 10).replaceAll('-', '.'),
    [you[0]]: 'You',
    [you[1]]: 'Ombrix',
  };
}

function newGame() {
  cancelSearch();
  if (engineWorking()) send('ucinewgame');
  resetGame(DEFAULT_POSITION, newGameHeaders());
  edited.fen = edited.pgn = false;
  showMoveMessage('');
  showPosition(false);
  afterChange();
}

function takeBack() {
  if (game.moves.length === 0) return;
  cancelSearch();
  game.cursor = game.moves.length;
  // Back to the last position where it was the player's move.
  let ply = game.moves.length - 1;
  while (ply > 0 && sideToMove(ply) !== settings.userColor) ply -= 1;
  game.moves.length = ply;
  game.evals.length = ply + 1;
  game.cursor = ply;
  game.version += 1;
  showPosition(true);
  afterChange();
}

function setMode(mode) {
  if (mode === settings.mode) return;
  settings.mode = mode;
  analysisOn = false;
  cancelSearch();
  $('tab-play').setAttribute('aria-selected', String(mode === 'play'));
  $('tab-analyse').setAttribute('aria-selected', String(mode === 'analyse'));
  $('play-panel').hidden = mode !== 'play';
  $('analyse-panel').hidden = mode !== 'analyse';
  if (mode === 'play') orientBoard(settings.userColor === 'w' ? COLOR.white : COLOR.black);
  afterChange();
}

$('tab-play').addEventListener('click', () => setMode('play'));
$('tab-analyse').addEventListener('click', () => setMode('analyse'));
$('new-game').addEventListener('click', newGame);
$('take-back').addEventListener('click', takeBack);
$('user-color').addEventListener('change', (event) => {
  settings.userColor = event.target.value;
  orientBoard(settings.userColor === 'w' ? COLOR.white : COLOR.black);
  cancelSearch();
  afterChange();
});
$('move-time').addEventListener('change', (event) => { settings.moveTimeMs = Number(event.target.value); });
$('analyse-start').addEventListener('click', () => {
  analysisOn = true;
  afterChange();
});
$('analyse-stop').addEventListener('click', stopAnalysis);
$('first').addEventListener('click', () => goTo(0));
$('back').addEventListener('click', () => goTo(game.cursor - 1));
$('forward').addEventListener('click', () => goTo(game.cursor + 1));
$('last').addEventListener('click', () => goTo(game.moves.length));
$('flip').addEventListener('click', () => orientBoard(wantedOrientation === COLOR.white ? COLOR.black : COLOR.white));
$('restart-engine').addEventListener('click', bootEngine);
document.addEventListener('keydown', (event) => {
  if (event.target.closest('input, textarea, select')) return;
  if (event.key === 'ArrowLeft') goTo(game.cursor - 1);
  if (event.key === 'ArrowRight') goTo(game.cursor + 1);
});

function setStatus(text, kind) {
  $('status').textContent = text;
  $('status').className = `status ${kind}`;
}

// After every change of the game, the settings or the engine: start the
// search that is due (the engine's move, or an analysis that follows the
// board), then redraw.
function afterChange(note = '') {
  const atEnd = game.cursor === game.moves.length;
  const shown = replay(game.cursor);
  const over = gameOverText(shown);
  const current = currentSearch();

  if (engineWorking() && !(current && current.kind === 'console')) {
    if (settings.mode === 'play') {
      const end = replay(game.moves.length);
      if (!end.isGameOver() && end.turn() !== settings.userColor &&
          !(current && current.kind === 'play' && current.version === game.version)) {
        requestSearch('play', game.moves.length);
        return;
      }
    } else if (analysisOn) {
      if (over) {
        analysisOn = false;
        cancelSearch();
        note = 'Nothing to analyse here.';
      } else if (!(current && current.kind === 'analyse' && current.version === game.version &&
                   current.ply === game.cursor)) {
        requestSearch('analyse', game.cursor);
        return;
      }
    }
  }

  if (engineWorking()) {
    const search = currentSearch();
    const you = settings.userColor === 'w' ? 'White' : 'Black';
    const lead = note ? `${note} ` : '';
    let text;
    if (search && search.kind === 'play') text = 'Ombrix is thinking…';
    else if (search && search.kind === 'analyse') text = 'Analysing… press Stop to end.';
    else if (search) text = 'The engine is searching (started from the console).';
    else if (over) text = `${lead}${over}`;
    else if (settings.mode === 'play' && !atEnd) text = `${lead}You are looking at an earlier position: » returns to the game.`;
    else if (settings.mode === 'play') text = `${lead}Your move (${you}).`;
    else text = note || 'Ready to analyse: press Analyse.';
    setStatus(text, search ? 'thinking' : 'ready');
  }
  if (moveMessageAt !== `${game.version}/${game.cursor}`) $('move-message').textContent = '';
  updateControls();
  drawMoves();
  drawTexts();
  drawGraph();
}

function updateControls() {
  $('analyse-start').disabled = !engineWorking() || analysisOn;
  $('analyse-stop').disabled = !analysisOn;
  $('take-back').disabled = game.moves.length === 0;
  $('first').disabled = $('back').disabled = game.cursor === 0;
  $('forward').disabled = $('last').disabled = game.cursor === game.moves.length;
}

// ------------------------------------------------------- the console

function logConsole(line) {
  const log = $('console-log');
  log.append(`${line}\n`);
  while (log.childNodes.length > CONSOLE_LINES) log.firstChild.remove();
  if ($('console').open) log.scrollTop = log.scrollHeight;
}

$('console-form').addEventListener('submit', (event) => {
  event.preventDefault();
  const line = $('console-input').value.trim();
  if (!line || !engineWorking()) return;
  if (line.startsWith('go')) {
    // The engine would drop the page's own commands while it searches.
    if (engine.search) {
      logConsole('-- the engine is searching: send stop first');
      return;
    }
    engine.search = { kind: 'console', ply: game.cursor, version: game.version, fen: fenAt(game.cursor),
      whiteToMove: sideToMove(game.cursor) === 'w' };
    engine.state = 'thinking';
    clearInfo();
  }
  send(line);
  $('console-input').value = '';
  afterChange();
});

game.headers = newGameHeaders();
afterChange();
bootEngine();
