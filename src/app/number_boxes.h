#pragma once

class Tester;

// The record-number box Text3 and the null-threshold box Text10 of the main
// window: while a box holds a whole number within 16 bits, its member follows
// it; an empty box, or text that is not such a number, leaves the member at the
// last number the box held and marks the box as not in force.
void registerNumberBoxEvents(Tester& t);

// The data-file prefix Text1: a prefix that code page 932 cannot hold is used
// as typed for this run, and the operator is told once, when it is typed, that
// the next start will not have it.
void registerPrefixBoxEvents(Tester& t);
