#pragma once
// "Importar extrato bancário...": asks for the statement file, then opens the
// import window on it. While an import window is open, the request brings
// it to the front instead of asking for another file.

class TForm;

// `mainWindow` is the window the import window stays above.
void ImportStatementFromChosenFile(TForm* mainWindow);
