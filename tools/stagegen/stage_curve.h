// The difficulty curve: for each stage number, the board size, the fish, which pipe shapes
// may appear, how long the pipe network is and how many tempting empty cells to keep.
// tools/stagegen/README.md explains the rules.
#pragma once

#include "tools/stagegen/stage_random.h"

struct StagePlan {
  int width = 3;
  int height = 3;
  int fish = 1;
  bool allowTee = false;
  bool wantCross = false;        // the one fork of a three-fish stage is a cross
  bool allowSourceFork = false;  // the source itself may send water two or three ways
  int pipes = 2;                 // aimed number of solution pipes
  int emptyCells = 0;            // aimed number of empty free cells
  int footprints = 0;
};

StagePlan PlanStage(int stage, StageRandom& random);
