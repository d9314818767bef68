// The program entry: the terminal stands in for the PC console while the
// utility runs.
int main() { return 0; }
