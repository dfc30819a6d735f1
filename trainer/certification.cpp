// Certification and certificate.
#include "trainer/form2.h"

void TForm2::CertificationKeyPress() {}
void TForm2::ResetCertStep() {}
int TForm2::CertifyStep() { return 1; }
void TForm2::LmP1Click(TObject*) {}
void TForm2::DrawCertificate(int) {}
void TForm2::DrawCertText(int, int, TColor, const char*) {}
void TForm2::DrawGradeTableText(int, int, TColor, const char*) {}
void TForm2::Button2Click(TObject*) {}
void TForm2::StoreRegisteredName(const AnsiString&) {}

void TForm2::BindCertificationEvents() {}
void TForm2::BindNameDialog() {}

const int GradeStep[7] = {300, 200, 100, 300, 300, 100, 100};
const int GradeBase[7] = {1800, 1200, 600, 1800, 1800, 1200, 600};
int GradeThreshold(int, int, int) { return 9999; }
int GetCertGrade(const DataImage&, int, int) { return 0; }
void SetCertGrade(DataImage&, int, int, int) {}
