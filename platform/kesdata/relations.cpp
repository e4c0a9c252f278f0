// The data library's relation rules, as data.
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/artcode.h"
#include "platform/kesdata/files/arziptax.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/pdsub.h"
#include "platform/kesdata/files/pdsubdet.h"

namespace kesdata {

namespace {

// Parent key, child key, what deleting the parent does.
const abc::RelationRule kRelations[] = {
    {kesdata::CRH_Key::KeyReportID, kesdata::CRD_Key::KeyReportID, abc::OnDelete::Cascade},
    {kesdata::CRH_Key::KeyReportID, kesdata::CRL_Key::KeyReportID, abc::OnDelete::Cascade},
    // A submittal package owns its items: they go with it (also when its insert form is cancelled).
    {kesdata::PDS_Key::KeySubID, kesdata::PDSD_Key::KeySubID, abc::OnDelete::Cascade},
    // A tax code's postal codes go with it: a ZIP row naming a code that no longer exists would tax at 0.
    {kesdata::ART_Key::KeyTaxCode, kesdata::ARZ_Key::KeyTaxCode, abc::OnDelete::Cascade},
};

}  // namespace

void installRelationRules() { abc::setRelationRules({std::begin(kRelations), std::end(kRelations)}); }

}  // namespace kesdata
