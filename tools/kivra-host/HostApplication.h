#pragma once
// The host's application object, for the dialogs that read and write the
// profile: made on first use when the host has none (profile
// NorvaleIT/Kivra, as the road-design product keeps it).
class CWinApp;

CWinApp& EnsureHostApplication();
