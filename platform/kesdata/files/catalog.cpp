// The catalogue of data files: the one list of every declaration, and lookup by label or prefix.
#include <bit>
#include <cassert>
#include <cctype>

#include "platform/kesdata/files/all_files.h"
#include "platform/runtime/core/str.h"

namespace kesdata {

const std::vector<const rt::FileDecl*>& allFiles() {
  static const std::vector<const rt::FileDecl*> files{
      // Report writer: views, their columns and their simple-filter elements; logos; favourites; the view tree.
      &CRHEADER_DECL,
      &CRDETAIL_DECL,
      &CRLIMITS_DECL,
      &IMAGES_DECL,
      &MEMLIMIT_DECL,
      &RTREE1_DECL,
      &RTREE2_DECL,
      &RTREE3_DECL,
      &RTREE4_DECL,
      // Company options, users, their activity log and user-defined captions.
      &SYSTEMS_DECL,
      &USERFILE_DECL,
      &USERLOG_DECL,
      &USERDEF_DECL,
      // Stored report criteria and their value lists.
      &LIMLIST_DECL,
      &GLLIMITS_DECL,
      &JCLIMITS_DECL,
      &APLIMITS_DECL,
      &ARLIMITS_DECL,
      // General ledger.
      &GLMASTER_DECL,
      &GLFISCAL_DECL,
      &GLTRANS_DECL,
      // Job cost and equipment.
      &JCHEADER_DECL,
      &JCCODE_DECL,
      &EQHEADER_DECL,
      &EQCODE_DECL,
      &EQCOST_DECL,
      &EQLOG_DECL,
      &EQPRIOR_DECL,
      &EQPRIORM_DECL,
      &EQPRIORC_DECL,
      &EQPRIORCM_DECL,
      // Payables, receivables, inventory and payroll.
      &APVENDOR_DECL,
      &ARCUST_DECL,
      // Sales-tax tables: codes, their postal codes, local items and the states' rates.
      &ARTCODE_DECL,
      &ARZIPTAX_DECL,
      &ARTITEM_DECL,
      &PRSTATE_DECL,
      &INMASTER_DECL,
      &PREMP_DECL,
      &PRDED_DECL,
      // Job-cost lines, purchasing limits and the project documents.
      &JCCOST_DECL,
      &POLIMITS_DECL,
      &PDSUB_DECL,
      &PDSUBDET_DECL,
      &PDPUNCH_DECL,
      &PDCALLS_DECL,
      &PDRFI_DECL,
      // The other files that hold general-ledger accounts (the account-number lengthening rewrites them),
      // and the list of company data sets.
      &APBATCH_DECL,
      &ARBATCH_DECL,
      &ARBATCHR_DECL,
      &APDETAIL_DECL,
      &APDETB_DECL,
      &APINV_DECL,
      &APINVB_DECL,
      &APINVPMT_DECL,
      &APINVPMB_DECL,
      &APVOID_DECL,
      &ARDETAIL_DECL,
      &ARDETB_DECL,
      &ARINV_DECL,
      &ARINVB_DECL,
      &ARRCPT_DECL,
      &ARRCPTB_DECL,
      &ARRNOLD_DECL,
      &CSHEADER_DECL,
      &CSHEADB_DECL,
      &EQLIMITS_DECL,
      &EQLOGB_DECL,
      &GLBAL_DECL,
      &GLBANK_DECL,
      &GLCGMEM_DECL,
      &GLCGROUP_DECL,
      &GLCMASTER_DECL,
      &GLGROUP_DECL,
      &GLSTMT_DECL,
      &GLGRPMEM_DECL,
      &GLINTCO_DECL,
      &GLLOAN_DECL,
      &GLMBUDGET_DECL,
      &GLPDISC_DECL,
      &GLPEXP_DECL,
      &GLPSALES_DECL,
      &GLREC_DECL,
      &GLRECDET_DECL,
      &GLRECTRN_DECL,
      &GLSUBACT_DECL,
      &GLTGRPP_DECL,
      &GLTRANSB_DECL,
      &GLTRANSGROUP_DECL,
      &INASHD_DECL,
      &INLOC_DECL,
      &INTICKET_DECL,
      &INTKDET_DECL,
      &JCPHASE_DECL,
      &JCCOH_DECL,
      &JCCOD_DECL,
      &JCMANAGER_DECL,
      &PODETAIL_DECL,
      &PRDETAIL_DECL,
      &PRFRINGE_DECL,
      &PRLIMITS_DECL,
      &PRLOCAL_DECL,
      &PROTHER_DECL,
      &PRPAYITM_DECL,
      &PRTIMDET_DECL,
      &PRTIMHD_DECL,
      &PRTRANS_DECL,
      &PREMPF_DECL,
      &PRTIMX_DECL,
      // The payroll files the report writer's payroll views read.
      &PREMPD_DECL,
      &PREMPS_DECL,
      &PREMPL_DECL,
      &PRPRIOR_DECL,
      &PRPRIORS_DECL,
      &PRPRIORL_DECL,
      &PRPRIORD_DECL,
      &PRTDED_DECL,
      &PRUNTRAN_DECL,
      &PRUNHD_DECL,
      &PRUNTABL_DECL,
      &PRUNDET_DECL,
      &PRTAXTBL_DECL,
      &EXPIRE_DECL,
      &PREMPHST_DECL,
      &COMPANY_DECL,
      // The suite's control record (its system password).
      &CONTROL_DECL,
      // The file cabinet's notes and contacts (its transactions' files are above).
      &NOTES_DECL,
      &CMMASTER_DECL,
      // Receivables ship-to addresses, sales orders and quotes with their lines, contact activities and the
      // posting log.
      &ARSHIPTO_DECL,
      &ORHEADER_DECL,
      &ORDETAIL_DECL,
      &ORQHEAD_DECL,
      &ORQDET_DECL,
      &CMACT_DECL,
      &POSTLOG_DECL,
      // Files that hold job numbers and cost codes, declared as far as the job-number lengthening reads them.
      &APLIEN_DECL,
      &ARINVREC_DECL,
      &ARINVREB_DECL,
      &ARINVC_DECL,
      &GLTARC_DECL,
      &INTICKB_DECL,
      &INTKDETB_DECL,
      &JCACT_DECL,
      &JCACTLNK_DECL,
      &JCBILLCODE_DECL,
      &JCBILLHD_DECL,
      &JCBILLDET_DECL,
      &JCEXCEPT_DECL,
      &JCPIECE_DECL,
      &JCWAGE_DECL,
      &POMASTER_DECL,
      &PRIMPORT_DECL,
      &PRTIMHDJ_DECL,
      // The payables vendor history; the items' stock and vendors.
      &APHIST_DECL,
      &INITEM_DECL,
      &INVENDOR_DECL,
      // The cost-code dictionary's links to outside estimating codes.
      &JCCODELINK_DECL,
      &JCDLINK_DECL,
  };
  return files;
}

std::size_t packedSize(const rt::FieldInfo& f) {
  std::size_t one = 0;
  switch (f.type) {
    case rt::TypeCode::BYTE: one = 1; break;
    case rt::TypeCode::SHORT:
    case rt::TypeCode::USHORT: one = 2; break;
    case rt::TypeCode::LONG:
    case rt::TypeCode::ULONG:
    case rt::TypeCode::DATE:
    case rt::TypeCode::TIME:
    case rt::TypeCode::SREAL: one = 4; break;
    case rt::TypeCode::REAL: one = 8; break;
    case rt::TypeCode::DECIMAL: one = static_cast<std::size_t>(f.width + 1) / 2; break;
    case rt::TypeCode::STRING:
    case rt::TypeCode::CSTRING: one = static_cast<std::size_t>(f.width); break;
  }
  return one * static_cast<std::size_t>(f.dims == 0 ? 1 : f.dims);
}

int fieldAtPackedOffset(const rt::RecordLayout& layout, std::size_t offset) {
  std::size_t at = 0;
  const auto& fields = layout.fields();
  for (std::size_t i = 0; i < fields.size() && at <= offset; ++i) {
    if (at == offset) return static_cast<int>(i);
    at += packedSize(fields[i]);
  }
  return -1;
}

namespace {

// Calls visit(bufferByte, recordByteIndex) for each byte of [offset, offset + size) of the packed record, after
// checking that every field covering them keeps its packed bytes as they lie in the buffer.
template <class Visit>
bool eachPackedByte(const rt::FileDecl& file, std::size_t offset, std::size_t size, Visit visit) {
  static_assert(std::endian::native == std::endian::little, "packed numbers are little-endian");
  struct Piece {
    unsigned char* at;
    std::size_t from;  // record offset of at[0]
    std::size_t count;
  };
  std::vector<Piece> pieces;
  auto* record = static_cast<unsigned char*>(file.buffer());
  std::size_t at = 0;
  const std::size_t end = offset + size;
  for (const rt::FieldInfo& f : file.layout.fields()) {
    const std::size_t whole = packedSize(f);
    if (at < end && at + whole > offset) {
      if (f.type == rt::TypeCode::DECIMAL || f.type == rt::TypeCode::CSTRING) return false;
      const std::size_t elements = f.dims == 0 ? 1 : static_cast<std::size_t>(f.dims);
      const std::size_t one = whole / elements;
      for (std::size_t e = 0; e < elements; ++e) {
        // A Str keeps its characters first; a number its bytes: either way the element's first `one` bytes.
        assert(f.elemSize >= one);
        pieces.push_back({record + f.offset + e * f.elemSize, at + e * one, one});
      }
    }
    at += whole;
  }
  if (end > at) return false;
  for (const Piece& p : pieces) {
    for (std::size_t i = 0; i < p.count; ++i) {
      const std::size_t byte = p.from + i;
      if (byte >= offset && byte < end) visit(p.at[i], byte - offset);
    }
  }
  return true;
}

}  // namespace

bool readPackedBytes(const rt::FileDecl& file, std::size_t offset, std::span<unsigned char> out) {
  return eachPackedByte(file, offset, out.size(), [&](unsigned char& b, std::size_t i) { out[i] = b; });
}

bool writePackedBytes(const rt::FileDecl& file, std::size_t offset, std::span<const unsigned char> bytes) {
  return eachPackedByte(file, offset, bytes.size(), [&](unsigned char& b, std::size_t i) { b = bytes[i]; });
}

const rt::FileDecl* findFile(std::string_view labelOrPrefix) {
  for (const rt::FileDecl* f : allFiles()) {
    if (rt::equalNoCase(f->label, labelOrPrefix) || rt::equalNoCase(f->prefix, labelOrPrefix)) return f;
  }
  return nullptr;
}

}  // namespace kesdata
