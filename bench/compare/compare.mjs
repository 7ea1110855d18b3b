// The public solver timed over the same states as ours, in one Node process, and our answers
// checked on its model of the cube. Arguments: a file of scrambles and a file of our answers,
// one a line, and the wall time of our batch in milliseconds. Prints a summary, then the whole
// as one JSON line.
import { lines, turns, sorted, median, max, fix } from "./figures.mjs";
import { Alg } from "cubing/alg";
import { cube3x3x3 } from "cubing/puzzles";
import { experimentalSolve3x3x3IgnoringCenters, setSearchDebug } from "cubing/search";

const [scrambleFile, answerFile, ourBatchArg] = process.argv.slice(2);
const ourBatchMs = Number(ourBatchArg ?? "NaN");
const scrambles = lines(scrambleFile);
const answers = answerFile ? lines(answerFile) : [];

setSearchDebug({ logPerf: false, showWorkerInstantiationWarnings: false });
const kpuzzle = await cube3x3x3.kpuzzle();
const solved = kpuzzle.defaultPattern();
const isSolved = (p) => p.experimentalIsSolved({ ignorePuzzleOrientation: true, ignoreCenterOrientation: true });

// Its first call builds its tables: timed apart, on a state of its own.
let t = performance.now();
await experimentalSolve3x3x3IgnoringCenters(solved.applyAlg(new Alg("R U F D L B")));
const initMs = performance.now() - t;

const theirLengths = [];
const theirMs = [];
let wrongTheirs = 0;
const start = performance.now();
for (const s of scrambles) {
  const state = solved.applyAlg(new Alg(s));
  t = performance.now();
  const alg = await experimentalSolve3x3x3IgnoringCenters(state);
  theirMs.push(performance.now() - t);
  theirLengths.push(turns(alg.toString()));
  if (!isSolved(state.applyAlg(alg))) ++wrongTheirs;
}
const batchMs = performance.now() - start;

const ourLengths = [];
let wrongOurs = 0;
answers.forEach((a, i) => {
  ourLengths.push(turns(a));
  if (a.trim() === "!" || !isSolved(solved.applyAlg(new Alg(scrambles[i])).applyAlg(new Alg(a)))) ++wrongOurs;
});

const at = (xs, q) => sorted(xs)[Math.min(xs.length - 1, Math.floor(xs.length * q))];
console.log(`states ${scrambles.length}; our answers ${answers.length}, wrong ${wrongOurs}; theirs wrong ${wrongTheirs}`);
if (answers.length) console.log(`batch, ours (whole zekor process, tables cached): ${fix(ourBatchMs)} ms`);
console.log(`batch, library (solves only, after its first call): ${fix(batchMs)} ms`);
console.log(`batch, library (with its first call, ${fix(initMs)} ms): ${fix(batchMs + initMs)} ms`);
if (answers.length) console.log(`ratio ours / library: ${(ourBatchMs / batchMs).toFixed(3)} (with its first call ${(ourBatchMs / (batchMs + initMs)).toFixed(3)})`);
console.log(`library per state: median ${fix(median(theirMs))} ms, 99th percentile ${fix(at(theirMs, 0.99))} ms, slowest ${fix(max(theirMs))} ms`);
if (ourLengths.length) console.log(`lengths, ours: median ${median(ourLengths)}, longest ${max(ourLengths)}, mean ${(ourLengths.reduce((a, b) => a + b, 0) / ourLengths.length).toFixed(2)}`);
console.log(`lengths, library: median ${median(theirLengths)}, longest ${max(theirLengths)}, mean ${(theirLengths.reduce((a, b) => a + b, 0) / theirLengths.length).toFixed(2)}`);
console.log(JSON.stringify({
  states: scrambles.length, ourBatchMs, initMs, batchMs, theirMs, theirLengths, wrongTheirs,
  ourAnswers: answers.length, ourLengths, wrongOurs,
}));
process.exit(0);
