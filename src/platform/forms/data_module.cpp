/*
 * Runs the virtual create event through RunHandler, outside the constructor.
 */
#include "platform/forms/data_module.h"

#include "platform/forms/handlers.h"

TDataModule::TDataModule(QObject* owner) : QObject(owner) {}

void TDataModule::DoCreate()
{
    RunHandler([this] { DataModuleCreate(); });
}
