/*
 * Fills FTabelas through the application and lets exceptions pass.
 */
#include "app/data_module_creation.h"

#include "data/tabelas.h"
#include "platform/forms/application.h"

void createDataModule() { Application->CreateForm(FTabelas); }
