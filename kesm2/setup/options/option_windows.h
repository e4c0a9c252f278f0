// The setup windows of this library: the option windows (each an OptionWindow read by the OptionForm
// frame) and the two hubs that open them.
#pragma once
#include "kesm2/setup/options/option_form.h"

namespace kesm2 {

// SETUPOPTIONSEQ@F: the equipment-costing options.
const OptionWindow& equipmentOptionsWindow();
void SetupOptionsEQ();

// SETUPOPTIONSAR@F: the receivables options.
const OptionWindow& receivablesOptionsWindow();
void SetupOptionsAR();
// SETUPVAT@F: the names of the additional tax, on the calling thread's SYSTEMS buffer.
void SetupVAT();

// SETUPOPTIONS@F: "Setup Accounting Options", the hub of the module option windows.
void SetupOptions();
// SETUPOPTIONSPR@F: "Payroll Setup", the hub of the payroll module's setup windows.
void SetupOptionsPR();

// Registers the setup exports (and the recording stand-ins of the windows they open that this build does
// not have yet); once per process.
void registerSetupExports();

}  // namespace kesm2
