// Procedure instances: how a program of the Windows 3.1 interface hands the system its dialog
// procedures.
#include <memory>

#include "platform/handles.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_impl.h"

namespace win::detail {
namespace {

HandleTable<FARPROC, DLGPROC> instances;

} // namespace

DialogProcedure procedure_of_instance(FARPROC proc)
{
  const DLGPROC* found = instances.get(proc);
  return found ? DialogProcedure{*found, true} : DialogProcedure{};
}

void proc_instances_reset() { instances.clear(); }

} // namespace win::detail

namespace win {

FARPROC MakeProcInstance(DLGPROC proc, HINSTANCE)
{
  return proc ? detail::instances.add(std::make_unique<DLGPROC>(proc)) : nullptr;
}

void FreeProcInstance(FARPROC proc) { detail::instances.remove(proc); }

} // namespace win
