#pragma once
#include <span>

#include "timing/FadeRecord.h"

namespace timing {

// Fades that run close together are alike: the time a fade takes wanders over seconds, so that a block varies
// more than independent fades would let it, and an interval that counts every fade as independent is too narrow and names a winner too often.
// This is the factor by which the variance of a block's mean exceeds what independent fades would give, taken on
// each fade's rank among its state's fades (ties share their mean rank) as the Mann-Whitney count sees them, so
// that a burst of very slow fades counts as a few high ranks, not as a variance of its own making: the mean square
// of the blocks' mean ranks about their state's, weighted by block size, over the mean square of single ranks
// about their state's (a one-way analysis of variance, each over its degrees of freedom). A block is a run of
// consecutive fades under one state, cut every kFadesPerBlock fades, as a series runs them. Never below 1; 1 with
// all times equal or with a time that is not positive. With fewer than three degrees of freedom between blocks
// (blocks less states) it cannot be told, and is the most that blocks can give: the sum of the blocks' sizes
// squared over the count of fades, as if each block's fades were alike, which leaves no interval where there
// are few blocks.
double BlockDesignEffect(std::span<const FadeRecord> fadesInRunOrder);

// The design effect's upper 90 % bound: the blocks' mean square taken at degrees / chi²(0.10, degrees) times its
// value (degrees between blocks) before it is held at 1 or more, so it leans on no block spread that came out
// small by chance. Where the design effect is 1 for equal or non-positive times, or the most the blocks can give,
// the bound is the same.
double BlockDesignEffectUpperBound(std::span<const FadeRecord> fadesInRunOrder);

}  // namespace timing
