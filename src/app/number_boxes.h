#pragma once

class Tester;

// The record-number box Text3 and the null-threshold box Text10 of the main
// window: while a box holds a whole number within 16 bits, its member follows
// it; an empty box, or text that is not such a number, leaves the member at the
// last number the box held and marks the box as not in force.
void registerNumberBoxEvents(Tester& t);
