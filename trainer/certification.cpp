// Certification and certificate.
#include "trainer/form2.h"

void TForm2::CertificationKeyPress() {}
