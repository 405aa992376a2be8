#ifndef VELBO_ATELIER_ATELIER_COMMANDS_H
#define VELBO_ATELIER_ATELIER_COMMANDS_H

// The Atelier's file commands (Nouveau, Ouvrir, Enregistrer, Enregistrer
// sous, Essayer, Créer le lecteur, Créer la page web).

#include <string>

// Asks what to do with unsaved changes: true when the document may be
// replaced (saved, or the user chose not to save), false when cancelled.
bool ConfirmDiscardChanges();

void CommandNew();
void CommandOpen();
// Opens a quiz.toml, or a player .exe after asking where to unpack it.
void OpenPath(const std::wstring& path);
bool CommandSave();
bool CommandSaveAs();
void CommandTry();
void CommandMakePlayer();
void CommandMakePage();

// Removes the folders Essayer made; what a running trial still holds stays.
void RemoveTrialFolders();

#endif
