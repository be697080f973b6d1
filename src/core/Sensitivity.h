// How well a player tells a target from the rest: sensitivity d′ and bias c of one run of yes/no trials.
#pragma once

// Each trial is a target or not, and tapped or not: a tapped target is a hit, a target let pass a
// miss, a tapped non-target a false alarm, a non-target let pass a correct rejection. With H the
// hit rate and F the false-alarm rate, d′ = z(H) − z(F) and c = −(z(H) + z(F)) / 2, z being the
// inverse of the standard normal distribution. A rate of 0 or 1 would make z infinite: it is moved
// half a trial inwards, to 1 / (2n) or 1 − 1 / (2n) for n trials of its kind (Macmillan and Kaplan,
// 1985), so a perfect run of 3 targets among 12 notes gives d′ 2.56.
struct Sensitivity {
    float dPrime = 0;
    // Above 0 the player holds back, below 0 taps freely; 0 is no lean either way.
    float bias = 0;
    // Whether the run had trials of both kinds; without, neither figure means anything and both are 0.
    bool known = false;

    static Sensitivity Of(int hits, int misses, int falseAlarms, int correctRejections);
    // z(p) for 0 < p < 1, to about nine digits (Acklam's rational approximation).
    static double InverseNormal(double p);
};
