// The game's entry. Start-up proper arrives with the application shell; for now the program
// starts and ends cleanly.
int main() { return 0; }
