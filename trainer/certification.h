#pragma once
// Certification and certificate: state of one certification.

struct CertificationState {
    int CertDrawn = 0;  // this certification has granted a grade
};
