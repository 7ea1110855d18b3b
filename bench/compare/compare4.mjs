// The public solver's 4x4x4 random-state scrambles timed beside our batch, and our answers
// checked on its model of the puzzle. Its only 4x4x4 solver is the one behind those scrambles:
// each draws a random state and solves it, so each scramble is the inverse of a solution of a
// random state, and its length is that solution's. Arguments: a file of our random-state
// scrambles, a file of our answers, one a line, and the wall time of our batch in milliseconds.
// Prints a summary, then the whole as one JSON line.
import { lines, turns, median, max, fix, mean } from "./figures.mjs";
import { Alg } from "cubing/alg";
import { puzzles } from "cubing/puzzles";
import { randomScrambleForEvent } from "cubing/scramble";
import { setSearchDebug } from "cubing/search";

const [scrambleFile, answerFile, ourBatchArg] = process.argv.slice(2);
const ourBatchMs = Number(ourBatchArg ?? "NaN");
const scrambles = lines(scrambleFile);
const answers = answerFile ? lines(answerFile) : [];

setSearchDebug({ logPerf: false, showWorkerInstantiationWarnings: false });
const kpuzzle = await puzzles["4x4x4"].kpuzzle();
const solved = kpuzzle.defaultPattern();
// Solved in any of the 24 ways the whole puzzle can stand (its centres are pieces of their own
// in the library's model, so its own check does not see a turned 4x4x4 as solved).
const stands = [];
for (const a of ["", "x", "x2", "x'", "z", "z'"]) for (const b of ["", "y", "y2", "y'"]) stands.push(new Alg(`${a} ${b}`));
const isSolved = (p) => stands.some((s) => p.applyAlg(s).experimentalIsSolved({ ignorePuzzleOrientation: false, ignoreCenterOrientation: true }));

const ourLengths = [];
// Ours in outer block turns too, the library's metric: an inner layer alone (2R) counts two.
const ourOuterBlock = [];
let wrongOurs = 0;
answers.forEach((a, i) => {
  ourLengths.push(turns(a));
  ourOuterBlock.push(turns(a) + a.split(/\s+/).filter((t) => /^2[URFDLB]/.test(t)).length);
  if (a.trim() === "!" || !isSolved(solved.applyAlg(new Alg(scrambles[i])).applyAlg(new Alg(a)))) ++wrongOurs;
});
// The check itself is checked: a scramble alone must not read as solved.
const checkSees = scrambles.length === 0 || !isSolved(solved.applyAlg(new Alg(scrambles[0])));

// Its first call builds its tables: timed apart.
let t = performance.now();
await randomScrambleForEvent("444");
const initMs = performance.now() - t;

const theirLengths = [];
const theirMs = [];
const start = performance.now();
for (let i = 0; i < scrambles.length; ++i) {
  t = performance.now();
  const alg = await randomScrambleForEvent("444");
  theirMs.push(performance.now() - t);
  theirLengths.push(turns(alg.toString()));
}
const batchMs = performance.now() - start;

console.log(`states ${scrambles.length}; our answers ${answers.length}, wrong ${wrongOurs}; the check sees an unsolved state: ${checkSees}`);
if (answers.length) console.log(`batch, ours (whole zekor process, tables cached): ${fix(ourBatchMs)} ms`);
console.log(`batch, library (after its first call): ${fix(batchMs)} ms`);
console.log(`batch, library (with its first call, ${fix(initMs)} ms): ${fix(batchMs + initMs)} ms`);
if (answers.length) console.log(`ratio ours / library: ${(ourBatchMs / batchMs).toFixed(3)} (with its first call ${(ourBatchMs / (batchMs + initMs)).toFixed(3)})`);
console.log(`library per state: median ${fix(median(theirMs))} ms, slowest ${fix(max(theirMs))} ms`);
if (ourLengths.length) console.log(`lengths, ours (block turns): median ${median(ourLengths)}, longest ${max(ourLengths)}, mean ${mean(ourLengths)}`);
if (ourLengths.length) console.log(`lengths, ours (outer block turns): median ${median(ourOuterBlock)}, longest ${max(ourOuterBlock)}, mean ${mean(ourOuterBlock)}`);
console.log(`lengths, library (outer and wide turns): median ${median(theirLengths)}, longest ${max(theirLengths)}, mean ${mean(theirLengths)}`);
console.log(JSON.stringify({ states: scrambles.length, ourBatchMs, initMs, batchMs, theirMs, theirLengths, ourAnswers: answers.length, ourLengths, ourOuterBlock, wrongOurs }));
process.exit(0);
