// The exported procedures of the module libraries that are called without parameters, by their names.
#include "platform/modules/libs/kesar.h"
#include "platform/modules/libs/kesgl.h"
#include "platform/modules/libs/kesjc.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/exports/registry.h"

namespace mods {

namespace {

// Publishes the parameterless library procedures so that other code can reach them by a text name
// instead of a linked call. Each row pairs the procedure's own name plus "@F" with its function
// and a description that starts with its library. Nothing here reads the array: its effect comes
// from constructing the elements, which happens during static initialisation. A new row needs a
// function without parameters, declared in one of the included headers.
const rt::ExportRegistrar kExportsExports[] = {
    {"READABILITYBARS@F", READABILITYBARS, "KESMISC: readability-bar colour in DECIMALVARIABLE"},
    {"UPDATELIMLIST@F", UPDATELIMLIST, "KESMISC: list of values of the limits row (JOBFIELD, REPORTFILTER)"},
    {"STOREIMAGEFILE@F", STOREIMAGEFILE, "KESMISC: archive the file of the current IMAGES row"},
    {"EXTRACTIMAGEFILE@F", EXTRACTIMAGEFILE, "KESMISC: extract the current IMAGES row's document to PDFFILENAME"},
    {"REMOVEIMAGEFILE@F", REMOVEIMAGEFILE, "KESMISC: remove the current IMAGES row's document"},
    {"REPORTEXPORT@F", REPORTEXPORT, "KESMISC: write RXQUEUE's lines to Export.txt in the data folder"},
    {"UPDATEIMAGES@F", UPDATEIMAGES, "KESMISC: the attachment form (stores IMAGES rows)"},
    {"SENDEMAILMESSAGE@F", SENDEMAILMESSAGE, "KESMISC: e-mail of the files the RXQUEUE line names"},
    {"SENDMESSAGE@F", SENDMESSAGE, "KESAR: e-mail window; attachment PDFFILENAME, writes to the outbox"},
    {"FILLJOBSEARCHQ@F", FILLJOBSEARCHQ, "KESJC: fill JOBSEARCHQ from JCHEADER"},
    {"SELECTJOBBYNAME@F", SELECTJOBBYNAME, "KESJC: choose one of the RXQUEUE lines"},
    {"LOOKUPENTITIES@F", LOOKUPENTITIES, "KESGL: the entity lookup (recorded; hands nothing back)"},
};

}  // namespace

}  // namespace mods
