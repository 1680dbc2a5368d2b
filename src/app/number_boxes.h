#pragma once

class Tester;

// The record-number box Text3 and the null-threshold box Text10 of the main
// window: while a box holds a whole number, its member follows it (clamped to
// the member's range); an empty box, or text that is not a whole number, leaves
// the member at the last number the box held.
void registerNumberBoxEvents(Tester& t);
