// What the references found on file inside one write transaction is not read again while the transaction
// takes none of its file's records away; a record found and then renamed or deleted in the same transaction
// is not taken as still on file by a row added after it. Each case inside one transaction: a row naming tax
// code T1 added (T1 found on file: a postal code of it, or a customer, deleted again so that T1 may go),
// T1 renamed to T9 or deleted (its postal codes follow it or go with it), then a row of the same kind naming
// T1 added: refused, as T1 is not on file; after the rename, one naming T9 is taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/arcust.h"
#include "platform/kesdata/files/artcode.h"
#include "platform/kesdata/files/arziptax.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/company.h"
#include "tests/support/sql.h"

namespace {

using kesdata::ARC;
using kesdata::ART;
using kesdata::ARZ;

class FoundOnFile : public support::CompanyTest {
 protected:
  FoundOnFile() : support::CompanyTest("found-on-file") {}
};

int addPostalCode(const char* zip, const char* taxCode) {
  rt::CLEAR(kesdata::ARZIPTAX_DECL);
  ARZ.ZipCode = zip;
  ARZ.TaxCode = taxCode;
  return abc::access(kesdata::ARZIPTAX_DECL).TryInsert();
}

int addCustomer(rt::ULong id, const char* taxCode) {
  rt::CLEAR(kesdata::ARCUST_DECL);
  ARC.CustomerID = id;
  ARC.CustomerName = "Customer " + std::to_string(id);
  ARC.TaxCode = taxCode;
  return abc::access(kesdata::ARCUST_DECL).TryInsert();
}

// Tax code T1 read into its buffer through its manager.
void readT1() {
  rt::CLEAR(kesdata::ARTCODE_DECL);
  ART.TaxCode = "T1";
  ASSERT_EQ(abc::access(kesdata::ARTCODE_DECL).TryFetch(kesdata::ART_Key::KeyTaxCode), abc::LevelBenign) << rt::Error();
}

TEST_F(FoundOnFile, ARecordRenamedOrDeletedInTheTransactionIsNoLongerFoundThere) {
  support::sqlValue("INSERT INTO PRSTATE (RecordID, StateID, StateName) VALUES (1, 'CA', 'California')");
  support::sqlValue("INSERT INTO ARTCODE (RecordID, TaxCode, Description, StateID) VALUES (1, 'T1', 'Town', 'CA')");
  abc::ErrorClass errors;
  for (const rt::FileDecl* f : {&kesdata::ARTCODE_DECL, &kesdata::ARZIPTAX_DECL, &kesdata::ARCUST_DECL}) {
    abc::access(*f).SetErrors(&errors);
    ASSERT_EQ(abc::relate(*f).Open(), abc::LevelBenign);
  }

  struct Case {
    const char* name;
    bool deleted;        // T1 deleted, else renamed to T9
    bool customer;       // the row naming T1: a customer, else a postal code of it
    const char* refusal;  // what its refusal says
  };
  const char* notFound = "The value for TaxCode must be found in the ARTCode file.";
  const char* gone = "This record was deleted by another station.";
  const Case cases[] = {
      {"renamed, then a customer naming it", false, true, notFound},
      {"renamed, then a postal code of it", false, false, gone},
      {"deleted, then a customer naming it", true, true, notFound},
      {"deleted, then a postal code of it", true, false, gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t said = errors.History().size();
    rt::LOGOUT(5, {&kesdata::ARTCODE_DECL, &kesdata::ARZIPTAX_DECL, &kesdata::ARCUST_DECL});
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    if (c.customer) {
      EXPECT_EQ(addCustomer(1, "T1"), abc::LevelBenign) << rt::Error();
      EXPECT_EQ(abc::access(kesdata::ARCUST_DECL).TryDelete(), abc::LevelBenign) << rt::Error();
    } else {
      EXPECT_EQ(addPostalCode("90001", "T1"), abc::LevelBenign) << rt::Error();
    }
    readT1();
    if (c.deleted) {
      EXPECT_EQ(abc::relate(kesdata::ARTCODE_DECL).TryDelete(), abc::LevelBenign) << rt::Error();
    } else {
      ART.TaxCode = "T9";
      EXPECT_EQ(abc::access(kesdata::ARTCODE_DECL).TryUpdate(), abc::LevelBenign) << rt::Error();
    }
    EXPECT_EQ(c.customer ? addCustomer(2, "T1") : addPostalCode("90002", "T1"), abc::LevelNotify);
    EXPECT_EQ(rt::ErrorCode(), rt::kAccessDenied);
    // The name T1 was given is on file.
    if (!c.deleted) EXPECT_EQ(c.customer ? addCustomer(3, "T9") : addPostalCode("90003", "T9"), abc::LevelBenign) << rt::Error();
    rt::ROLLBACK();
    EXPECT_EQ(errors.History().size(), said + 1);
    if (errors.History().size() > said) EXPECT_EQ(errors.History().back().text, c.refusal);
  }
  for (const rt::FileDecl* f : {&kesdata::ARTCODE_DECL, &kesdata::ARZIPTAX_DECL, &kesdata::ARCUST_DECL})
    abc::access(*f).SetErrors(nullptr);
  EXPECT_EQ(support::sqlValue("SELECT count(*) FROM ARTCODE WHERE TaxCode = 'T1'"), "1");
  EXPECT_EQ(support::sqlValue("SELECT (SELECT count(*) FROM ARZIPTAX) + (SELECT count(*) FROM ARCUST)"), "0");
}

}  // namespace
