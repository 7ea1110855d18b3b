// What both comparisons read and print: the lines of a file (a last empty one dropped), the
// turns of an answer, and the figures over a list of numbers.
import { readFileSync } from "node:fs";

export const lines = (file) =>
  readFileSync(file, "utf8").split("\n").filter((l, i, all) => i < all.length - 1 || l !== "");
export const turns = (text) => (text.trim() === "" ? 0 : text.trim().split(/\s+/).length);
export const sorted = (xs) => [...xs].sort((a, b) => a - b);
export const median = (xs) => sorted(xs)[Math.floor(xs.length / 2)];
export const max = (xs) => Math.max(...xs);
export const mean = (xs) => (xs.reduce((a, b) => a + b, 0) / xs.length).toFixed(2);
export const fix = (x) => x.toFixed(1);
