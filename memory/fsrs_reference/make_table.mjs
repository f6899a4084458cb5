// Writes fsrs_table.tsv: review histories scheduled by ts-fsrs, the
// open-spaced-repetition project's own TypeScript package, as the
// independent check of memory/scheduler.cpp. Run it once from a folder
// where `npm install ts-fsrs` was done (see README.md beside it); the table
// it writes is committed, the package is not.
//
// Options: the published FSRS-6 default weights, request_retention 0.9,
// enable_fuzz false (no random spread of intervals), enable_short_term true
// with learning_steps [] and relearning_steps [] (no minute steps: every
// answer schedules whole days, and an answer on the day of the last one
// uses the short-term stability formula of w17-w19), maximum_interval 36500.
// Each review happens at 12:00 UTC plus its day offset (plus one minute per
// same-day repeat), so the package's calendar-day count equals ours.
//
//   node make_table.mjs   (writes fsrs_table.tsv beside itself)
import { writeFileSync } from "node:fs";

if (process.argv.includes("--help") || process.argv.includes("-h")) {
  console.log("usage: node make_table.mjs   (in a folder where `npm install ts-fsrs` was done;\n" +
              "writes fsrs_table.tsv beside the script: see memory/fsrs_reference/README.md)");
  process.exit(0);
}
// Loaded only now, so that --help needs no package.
const { createEmptyCard, fsrs, Rating, FSRSVersion } = await import("ts-fsrs");

const scheduler = fsrs({
  w: [0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666, 0.796,
      1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542],
  request_retention: 0.9,
  maximum_interval: 36500,
  enable_fuzz: false,
  enable_short_term: true,
  learning_steps: [],
  relearning_steps: [],
});

const START = Date.UTC(2027, 0, 15, 12, 0, 0);
const DAY = 86400000;

// A fixed pseudo-random sequence (a 32-bit LCG), so the table is the same
// every time the script runs.
let seed = 20270115;
function random_below(n) {
  seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
  return seed % n;
}

// Histories as [day, rating] steps; "due" stands for the day the last step
// scheduled, "due+k" for k days after it.
const named = [
  ["always right on time", Array(10).fill(["due", 3])],
  ["wrong first, then right on time", [[0, 1], ...Array(8).fill(["due", 3])]],
  ["a lapse after three rights", [[0, 3], ["due", 3], ["due", 3], ["due", 1], ["due", 3], ["due", 3], ["due", 3]]],
  ["the same day again and again", [[0, 3], [0, 3], [0, 1], [0, 1], [0, 3], [1, 3], [1, 1], ["due", 3]]],
  ["late and early", [[0, 3], ["due+30", 3], ["due+200", 1], ["due", 3], ["last+2", 3], ["due+1", 3]]],
  ["wrong many times", [[0, 1], [0, 1], [1, 1], [2, 1], [3, 1], [3, 1], [10, 1], ["due", 3]]],
  ["right a long time", Array(16).fill(["due+3", 3])],
];
const histories = named.map(([name, steps]) => ({ name, steps }));
for (let h = 0; h < 40; h++) {
  const steps = [];
  const length = 2 + random_below(14);
  for (let k = 0; k < length; k++) {
    const gap = [0, 0, 1, 2, 5, 12, 40, 120][random_below(8)];
    steps.push(["last+" + gap, random_below(3) === 0 ? 1 : 3]);
  }
  steps[0][0] = 0;
  histories.push({ name: "random " + (h + 1), steps });
}

const lines = [
  "# FSRS-6 review histories scheduled by ts-fsrs " + FSRSVersion + " (memory/fsrs_reference/make_table.mjs)",
  "# history\tstep\tday\trating\tstability\tdifficulty\tinterval",
];
histories.forEach((history, index) => {
  let card = createEmptyCard(new Date(START));
  let last_day = 0, due_day = 0, same_day = 0;
  history.steps.forEach(([when, rating], step) => {
    let day;
    if (typeof when === "number") day = when;
    else if (when.startsWith("due")) day = due_day + Number(when.slice(4) || 0);
    else day = last_day + Number(when.slice(5));
    same_day = step > 0 && day === last_day ? same_day + 1 : 0;
    const now = new Date(START + day * DAY + same_day * 60000);
    card = scheduler.next(card, now, rating === 1 ? Rating.Again : Rating.Good).card;
    last_day = day;
    due_day = day + card.scheduled_days;
    lines.push([index + 1, step + 1, day, rating, card.stability.toFixed(8), card.difficulty.toFixed(8),
                card.scheduled_days].join("\t"));
  });
  lines.push("# " + (index + 1) + ": " + history.name);
});
const out = new URL("./fsrs_table.tsv", import.meta.url);
writeFileSync(out, lines.join("\n") + "\n");
console.log("wrote " + out.pathname + ": " + histories.length + " histories");
