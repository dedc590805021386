// Peer parse driver: every line of FILE through nmea-simple's parseNmeaSentence.
//
// Usage: node peer_nmea_simple.js FILE (with nmea-simple on NODE_PATH). A line that it rejects
// ends the run with status 1.
"use strict";
const fs = require("fs");
const { parseNmeaSentence } = require("nmea-simple");

const fd = fs.openSync(process.argv[2], "r");
const block = Buffer.alloc(1 << 20);
let held = "";
let lines = 0;
function parse(line) {
  lines++;
  try {
    parseNmeaSentence(line);
  } catch (e) {
    console.error(`peer_nmea_simple: line ${lines}: ${e.message}`);
    process.exit(1);
  }
}
for (;;) {
  const n = fs.readSync(fd, block, 0, block.length, null);
  if (n === 0) break;
  const text = held + block.toString("latin1", 0, n);
  let start = 0;
  for (let lf; (lf = text.indexOf("\n", start)) >= 0; start = lf + 1) {
    let end = lf;
    if (end > start && text.charCodeAt(end - 1) === 13) end--;
    parse(text.slice(start, end));
  }
  held = text.slice(start);
}
if (held.length > 0) parse(held.endsWith("\r") ? held.slice(0, -1) : held);
console.log(`lines ${lines}`);
