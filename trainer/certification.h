#pragma once
// Certification and certificate: state and the grade rules.
#include "trainer/data_image.h"

struct CertificationState {
    int CertDrawn = 0;    // this certification has granted a grade
    int CertPending = 0;  // the next key closes the certification screen
};

extern const int GradeStep[7];
extern const int GradeBase[7];

// The SCORE that grants grade g (1 best .. 8); 9999 outside the ranges.
int GradeThreshold(int mode, int lengthIndex, int grade);
// The grade held, 1..8, or 0 for none, outside the ranges and for a byte
// outside 0..8. Every reader of the grades goes through here.
int GetCertGrade(const DataImage& image, int mode, int lengthIndex);
void SetCertGrade(DataImage& image, int mode, int lengthIndex, int grade);
